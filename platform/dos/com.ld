/* A .COM: one flat segment loaded at offset 100h, after the PSP. The file holds code and data;
   the BSS and the stack follow it in the same 64 KiB. */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_start)

STACK_SIZE = 8K;

SECTIONS
{
	. = 0x100;
	.text : {
		KEEP(*(.text.start))
		*(.text .text.*)
	}
	.rodata : {
		*(.rodata .rodata.*)
	}
	.init_array : {
		__init_array_start = .;
		KEEP(*(SORT_BY_INIT_PRIORITY(.init_array.*) SORT_BY_INIT_PRIORITY(.ctors.*)))
		KEEP(*(.init_array .ctors))
		__init_array_end = .;
	}
	.data : {
		*(.data .data.*)
	}
	.bss (NOLOAD) : {
		. = ALIGN(4);
		__bss_start = .;
		*(.bss .bss.*)
		*(COMMON)
		. = ALIGN(4);
		__bss_end = .;
	}
	__stack_floor = __bss_end + STACK_SIZE;

	/* Destructors would never run: exit() runs what atexit() registered and nothing else. */
	.fini_array : { *(.fini_array .fini_array.* .dtors .dtors.*) }
	/DISCARD/ : { *(.note .note.*) *(.comment) *(.eh_frame .eh_frame_hdr) *(.gnu.linkonce.*) }
}

ASSERT(SIZEOF(.fini_array) == 0, "static destructors in .fini_array would never run");
ASSERT(__stack_floor <= 0xFFFE, "code, data, bss and an 8 KiB stack do not fit in the 64 KiB segment");
