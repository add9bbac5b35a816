/*
 * The boot loader's assembly: the boot sector, the loader's start, the interrupt entries and
 * the way back into a program. Everything runs in segment 0 (CS = DS = ES = SS = 0 inside the
 * loader), so code and data are addressed by their linear address, below 64 KiB.
 *
 * A program enters through INT 21h or INT 20h with its own registers; the entry keeps every
 * register of the program in g_frame (the layout of Frame in loader.h), takes IP, CS and the
 * flags off the program's stack, and calls the C++ side on the loader's own stack. The loader
 * never calls program code, so the entries never nest. resume then goes to whatever g_frame
 * says, which after EXEC or an exit is another program than the one that called, or a program
 * just loaded.
 */
#include "platform/dos/c_frame.h"

	.code16

	.set	F_EAX, 0
	.set	F_EBX, 4
	.set	F_ECX, 8
	.set	F_EDX, 12
	.set	F_ESI, 16
	.set	F_EDI, 20
	.set	F_EBP, 24
	.set	F_ESP, 28
	.set	F_DS, 32
	.set	F_ES, 34
	.set	F_FS, 36
	.set	F_GS, 38
	.set	F_SS, 40
	.set	F_IP, 42
	.set	F_CS, 44
	.set	F_FLAGS, 46
/* The general registers g_frame keeps whole, named as the F_ offsets are (GAS takes register
   names in either case): the entries store them and resume loads them from one list. */
#define FRAME_GPRS EAX, EBX, ECX, EDX, ESI, EDI, EBP

	.section ".boot","ax"
	.globl	_boot
_boot:
	cli
	xorw	%ax, %ax
	movw	%ax, %ds
	movw	%ax, %es
	movw	%ax, %ss
	movw	$0x7c00, %sp
	ljmp	$0, $1f
1:	sti
	cld
	movb	%dl, boot_drive
	/* The rest of the loader, right after this sector, by LBA (int 13h AH=42h). */
	movw	$boot_dap, %si
	movb	$0x42, %ah
	int	$0x13
	jc	2f
	jmp	stage
2:	movw	$boot_message, %si
3:	lodsb
	testb	%al, %al
	jz	4f
	movb	$0x0e, %ah
	movw	$7, %bx
	int	$0x10
	jmp	3b
4:	cli
	hlt
	jmp	4b

boot_dap:
	.byte	16, 0
	.word	__stage_sectors
	.word	0x7e00, 0
	.long	1, 0
	.globl	boot_drive
boot_drive:
	.byte	0
boot_message:
	.asciz	"Boot: the disk did not give the loader\r\n"
	.org	510
	.byte	0x55, 0xaa

	.section ".text.start","ax"
stage:
	movw	$__bss_start, %di
	movw	$__bss_end, %cx
	subw	%di, %cx
	xorw	%ax, %ax
	rep stosb
	movl	$0x7c00, %esp
	calll	loader_main		/* does not return */
5:	cli
	hlt
	jmp	5b

	/* The program's registers into g_frame, IP, CS and flags off its stack, then the loader's
	   own segment and stack. */
	.macro	enter_loader
	.irp	r, FRAME_GPRS
	movl	%\r, %cs:g_frame+F_\r
	.endr
	.irp	r, DS, ES, FS, GS
	movw	%\r, %cs:g_frame+F_\r
	.endr
	popw	%cs:g_frame+F_IP
	popw	%cs:g_frame+F_CS
	popw	%cs:g_frame+F_FLAGS
	movw	%ss, %cs:g_frame+F_SS
	movl	%esp, %cs:g_frame+F_ESP
	xorw	%ax, %ax
	movw	%ax, %ss
	movl	$loader_stack_top, %esp
	movw	%ax, %ds
	movw	%ax, %es
	cld
	.endm

	.text
	.globl	int21_entry
int21_entry:
	enter_loader
	sti				/* as DOS: its services run with interrupts on */
	calll	dos_call
	jmp	resume

	.globl	int20_entry
int20_entry:
	movw	$0x4c00, %ax
	jmp	int21_entry

	/* resume(): into the program g_frame describes, without writing to its stack: a program
	   that has just been loaded may own less than the 64 KiB its SP (FFFEh) spans, and what lies
	   past its memory need not be RAM. The flags come back through an IRET on our own stack, to
	   the jump below; then SS:ESP, the registers and a far jump to CS:IP, none of which changes
	   the flags. An interrupt between the two runs on our stack, which is free by then. */
	.globl	resume
resume:
	cli
	xorw	%ax, %ax
	movw	%ax, %ss
	movl	$loader_stack_top, %esp
	pushw	%cs:g_frame+F_FLAGS
	pushw	$0
	pushw	$resume_jump
	iret
resume_jump:
	movw	%cs:g_frame+F_SS, %ss
	movl	%cs:g_frame+F_ESP, %esp
	.irp	r, FRAME_GPRS
	movl	%cs:g_frame+F_\r, %\r
	.endr
	.irp	r, ES, FS, GS, DS
	movw	%cs:g_frame+F_\r, %\r
	.endr
	ljmp	*%cs:g_frame+F_IP	/* IP, then CS: a far pointer */

	/* CPU exceptions a program can raise: divide error (0), invalid opcode (6), and on a CPU
	   that enforces real-mode segment limits a stack fault (0Ch) or general protection (0Dh)
	   for an offset past FFFFh. 0Ch and 0Dh are also IRQ 4 and 5: when the interrupt
	   controller has that request in service, the BIOS's handler gets it. */
	.macro	exception n
	.globl	exception_\n
exception_\n:
	movw	$0x\n, %cs:g_exception
	jmp	exception_common
	.endm
	exception 00
	exception 06

	.macro	exception_or_irq n, bit
	.globl	exception_\n
exception_\n:
	pushw	%ax
	movb	$0x0b, %al		/* read the in-service register */
	outb	%al, $0x20
	inb	$0x20, %al
	testb	$\bit, %al
	popw	%ax
	jz	1f
	ljmp	*%cs:g_bios_vector_\n
1:	movw	$0x\n, %cs:g_exception
	jmp	exception_common
	.endm
	exception_or_irq 0c, 0x10
	exception_or_irq 0d, 0x20

exception_common:
	enter_loader
	calll	exception_report	/* does not return */
	jmp	5b

	/* far_copy(dst_seg, dst_off, src_seg, src_off, n): n bytes between any two segments. */
	.globl	far_copy
far_copy:
	c_enter	%esi, %edi, %ds, %es
	movw	8(%ebp), %es
	movw	12(%ebp), %di
	movw	20(%ebp), %si
	movw	24(%ebp), %cx
	movw	16(%ebp), %ds
	cld
	rep movsb
	c_return %esi, %edi, %ds, %es

	.bss
	.balign	4
	.globl	g_exception
g_exception:	.skip	2
	.balign	16
loader_stack:	.skip	4096
loader_stack_top:

	.section .note.GNU-stack,"",@progbits
