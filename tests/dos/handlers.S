/* Interrupt handlers for the intr test: each answers in a way that shows which registers intr
   loaded and stored. Both return with their own flags (lret $2), as DOS services do, and so
   enable interrupts again first: INT cleared IF. */
	.code16
	.text

	/* Every register moved by a known amount, DS and ES swapped, carry set. */
	.globl	test_handler_a
test_handler_a:
	addw	$0x0101, %ax
	addw	$0x0202, %bx
	addw	$0x0303, %cx
	addw	$0x0404, %dx
	addw	$0x0505, %bp
	addw	$0x0606, %si
	addw	$0x0707, %di
	pushw	%ds
	pushw	%es
	popw	%ds
	popw	%es
	stc
	sti
	lret	$2

	/* AX = the flags INT pushed (the caller's at the INT), carry clear. */
	.globl	test_handler_b
test_handler_b:
	pushw	%bp
	movw	%sp, %bp
	movw	6(%bp), %ax		/* bp, ip, cs, then the flags */
	popw	%bp
	clc
	sti
	lret	$2

	.section .note.GNU-stack,"",@progbits
