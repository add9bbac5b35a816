/* The boot loader: the boot sector at 0000:7C00, where the BIOS puts it, and the rest from
   0000:7E00 on, which the boot sector reads. Everything stays below 64 KiB, in segment 0, and
   below the first program's segment (1000h). */
OUTPUT_FORMAT("elf32-i386")
OUTPUT_ARCH(i386)
ENTRY(_boot)

SECTIONS
{
	. = 0x7c00;
	.boot : { KEEP(*(.boot)) }
	. = 0x7e00;
	.text : {
		KEEP(*(.text.start))
		*(.text .text.*)
	}
	.rodata : { *(.rodata .rodata.*) }
	.data : { *(.data .data.*) }
	__load_end = .;
	__stage_sectors = (__load_end - 0x7e00 + 511) / 512;
	.bss (NOLOAD) : {
		. = ALIGN(4);
		__bss_start = .;
		*(.bss .bss.*)
		*(COMMON)
		. = ALIGN(4);
		__bss_end = .;
	}
	/* Nothing runs constructors here. */
	.init_array : { *(.init_array .init_array.* .ctors .ctors.*) }
	.fini_array : { *(.fini_array .fini_array.* .dtors .dtors.*) }
	/DISCARD/ : { *(.note .note.*) *(.comment) *(.eh_frame .eh_frame_hdr) }
}

ASSERT(SIZEOF(.init_array) == 0 && SIZEOF(.fini_array) == 0, "the loader has no constructors to run");
ASSERT(SIZEOF(.boot) == 512, "the boot sector is one sector");
ASSERT(__stage_sectors <= 62, "the loader outgrew the sectors the disk layout gives it");
ASSERT(__bss_end <= 0x10000, "the loader must end below the first program's segment");
