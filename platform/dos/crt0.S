/*
 * Start of GIORNATA.COM. DOS loads the file at CS:0100h with CS = DS = ES = SS, SP near the top
 * of the 64 KiB segment and a zero word pushed, and no promise about the memory after the file.
 */
	.code16
	.section ".text.start","ax"
	.globl	_start
	.type	_start, @function
_start:
	cld
	/* DOS sets SP to FFFEh even when less than 64 KiB is free (PSP:0002 tells where our memory
	   ends), so the stack moves to the top of the memory we own before anything is pushed:
	   above it lies memory DOS gave someone else, or no RAM at all. 8086 code, as far as the
	   386 check: a shift by an immediate count is a 186 instruction. */
	movw	2, %ax
	movw	%cs, %bx
	subw	%bx, %ax		/* paragraphs we own */
	cmpw	$0x1000, %ax
	jae	1f
	movb	$4, %cl
	shlw	%cl, %ax
	movw	%ax, %sp
1:
	/* The code after this check is 386 code. FLAGS bits 12-15 cannot be set on a 286 in real
	   mode and cannot be cleared on an 8086; a 386 takes at least one of them. */
	pushfw
	popw	%ax
	movw	%ax, %cx
	orw	$0xf000, %ax
	pushw	%ax
	popfw
	pushfw
	popw	%ax
	pushw	%cx
	popfw
	andw	$0xf000, %ax
	jz	no_386
	cmpw	$0xf000, %ax
	je	no_386

	/* Whether code, data, BSS and stack fit in the memory we own. */
	cmpw	$__stack_floor, %sp
	jb	no_memory
	movzwl	%sp, %esp		/* 32-bit code addresses the stack through ESP */

	/* DOS does not zero the BSS. */
	movw	$__bss_start, %di
	movw	$__bss_end, %cx
	subw	%di, %cx
	xorw	%ax, %ax
	rep stosb

	/* An x87 answers fnstsw with a zero status after fninit; without one the word stays. */
	fninit
	movw	$0x5a5a, fpu_word
	fnstsw	fpu_word
	cmpw	$0, fpu_word
	jne	no_fpu
	/* fsin, fcos, fprem1 and fucom are 387 instructions. A 287 keeps infinity projective after
	   fninit, so there +inf equals -inf. */
	fld1
	fldz
	.byte	0xde, 0xf9		/* fdivp st(1), st: 1 / 0 = +inf */
	fld	%st(0)
	fchs
	fcompp
	fnstsw	%ax
	sahf
	je	no_fpu
	fnclex				/* the division by zero's flag */
	/* 64-bit significand, round to nearest, every exception masked. */
	movw	$0x037f, fpu_word
	fldcw	fpu_word

	/* Constructors of the program's globals, in link order. */
	movw	$__init_array_start, %si
1:	cmpw	$__init_array_end, %si
	jae	2f
	pushw	%si
	calll	*(%si)
	popw	%si
	addw	$4, %si
	jmp	1b
2:
	calll	main
	pushl	%eax
	calll	exit			/* does not return */

no_386:
	movw	$msg_386, %dx
	jmp	fail
no_memory:
	movw	$msg_memory, %dx
	jmp	fail
no_fpu:
	movw	$msg_fpu, %dx
fail:
	movb	$0x09, %ah		/* print a $-terminated text */
	int	$0x21
	movw	$0x4c01, %ax
	int	$0x21
	.size	_start, .-_start

	.section ".rodata","a"
msg_386:	.ascii	"This program needs a 386 or later\r\n$"
msg_memory:	.ascii	"Not enough memory\r\n$"
msg_fpu:	.ascii	"This program needs a 387 or later\r\n$"

	.section ".bss","aw",@nobits
	.balign	2
fpu_word:	.skip	2

	.section .note.GNU-stack,"",@progbits
