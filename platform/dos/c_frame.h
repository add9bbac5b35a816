/*
 * For assembly called from -m16 C++ with the i386 convention: a 32-bit return address and 32-bit
 * arguments on the stack, EBX, ESI, EDI, EBP and the segment registers the caller's.
 *
 *   c_enter  %ebx, %esi, ...   EBP the frame (the first argument at 8(%ebp)), then the registers
 *                              named pushed in that order: the ones the function changes
 *   c_return %ebx, %esi, ...   the same list: pops them in reverse, then EBP, and returns
 *
 * Included by .S files (through the C preprocessor); only macros, no code of its own.
 */
#pragma once

	.macro	c_enter regs:vararg
	pushl	%ebp
	movl	%esp, %ebp
	.irp	reg, \regs
	push	\reg
	.endr
	.endm

	/* The list's last register first: each call pops the rest before its own. */
	.macro	c_pop_reversed reg, rest:vararg
	.ifnb	\rest
	c_pop_reversed \rest
	.endif
	pop	\reg
	.endm

	.macro	c_return regs:vararg
	c_pop_reversed \regs
	popl	%ebp
	retl
	.endm
