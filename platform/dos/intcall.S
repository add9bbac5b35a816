/*
 * intcall(int n, REGPACK* reg): the one way into BIOS, DOS and driver interrupts.
 *
 * Loads AX, BX, CX, DX, BP, SI, DI, DS and ES from the block (the flags word is not loaded),
 * issues INT n, and stores all ten registers, the flags included, back into the block.
 * The block's layout: ax bx cx dx bp si di ds es flags, 16 bits each.
 *
 * Called from -m16 C++ with the i386 convention: a 32-bit return address and 32-bit arguments
 * on the stack; EBX, ESI, EDI, EBP, DS and ES belong to the caller.
 */
#include "platform/dos/c_frame.h"

	.code16
	.section ".text","ax"
	.globl	intcall
	.type	intcall, @function
intcall:
	c_enter	%ebx, %esi, %edi, %ds, %es

	/* Self-modify the INT instruction; the jump flushes the prefetch queue of a 386/486. */
	movb	8(%ebp), %al
	cmpb	%al, 3f
	je	1f
	movb	%al, 3f
	jmp	1f
1:
	movw	12(%ebp), %si		/* the block: an offset in our segment */
	pushl	%ebp			/* BP is about to be loaded from the block */
	pushw	%si
	pushw	14(%si)			/* ds */
	pushw	16(%si)			/* es */
	movw	0(%si), %ax
	movw	2(%si), %bx
	movw	4(%si), %cx
	movw	6(%si), %dx
	movw	8(%si), %bp
	movw	12(%si), %di
	movw	10(%si), %si
	popw	%es
	popw	%ds

	.byte	0xcd			/* INT opcode */
3:	.byte	0

	/* Everything the interrupt left, in the block's order from the top of the stack. */
	pushfw
	pushw	%ds
	pushw	%es
	pushw	%di
	pushw	%si
	pushw	%bp
	pushw	%dx
	pushw	%cx
	pushw	%bx
	pushw	%ax
	cld				/* the compiler's code assumes the direction flag clear */
	pushw	%ss			/* a .COM has SS = DS: get our data segment back */
	popw	%ds
	movw	%sp, %bp
	movw	20(%bp), %di		/* the block, saved before the interrupt */
	popw	0(%di)			/* ax */
	popw	2(%di)			/* bx */
	popw	4(%di)			/* cx */
	popw	6(%di)			/* dx */
	popw	8(%di)			/* bp */
	popw	10(%di)			/* si */
	popw	12(%di)			/* di */
	popw	16(%di)			/* es */
	popw	14(%di)			/* ds */
	popw	18(%di)			/* flags */
	popw	%di			/* the saved block offset */
	popl	%ebp

	c_return %ebx, %esi, %edi, %ds, %es
	.size	intcall, .-intcall

	.section .note.GNU-stack,"",@progbits
