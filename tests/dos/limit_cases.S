/*
 * The segment-limit cases of limit.cpp: each reads past offset FFFFh of one segment, at a
 * labelled instruction (limit_NAME_at), as the 32-bit address code of g++ -m16 can. While a
 * case runs, limit_fault_0c and limit_fault_0d take the stack fault and the general protection
 * fault: they note which came and where, and resume after the read. At any other time they
 * pass the interrupt on (0Ch and 0Dh are also IRQ 4 and 5).
 */
	.code16
	.text

	.macro	read_case name, setup, read, undo
	.globl	limit_\name
	.globl	limit_\name\()_at
limit_\name:
	\setup
	movl	$0x10000, %eax
	movw	$1f, %cs:limit_resume
limit_\name\()_at:
	\read
1:	movw	$0, %cs:limit_resume
	\undo
	retl
	.endm

	read_case ds, , "movb (%eax), %al"
	read_case es, , "movb %es:(%eax), %al"		/* ES is DS in a .COM */
	read_case fs, "pushw %fs; pushw %ds; popw %fs", "movb %fs:(%eax), %al", "popw %fs"
	read_case ss, , "movb %ss:(%eax), %al"
	read_case word, , "movw 0xffff, %ax"		/* its second byte lies at 10000h */

	.macro	fault n
	.globl	limit_fault_\n
limit_fault_\n:
	cmpw	$0, %cs:limit_resume
	jne	1f
	ljmp	*%cs:limit_old_\n
1:	pushw	%bp
	movw	%sp, %bp		/* 2(%bp) IP, 4(%bp) CS of the faulting instruction */
	pushw	%ax
	movb	$0x\n, %cs:limit_fault_vector
	movw	2(%bp), %ax
	movw	%ax, %cs:limit_fault_ip
	movw	4(%bp), %ax
	movw	%ax, %cs:limit_fault_cs
	movw	%cs:limit_resume, %ax
	movw	%ax, 2(%bp)
	popw	%ax
	popw	%bp
	iret
	.endm
	fault	0c
	fault	0d

	.bss
	.balign	4
	.globl	limit_old_0c, limit_old_0d, limit_resume, limit_fault_ip, limit_fault_cs, limit_fault_vector
limit_old_0c:	.skip	4
limit_old_0d:	.skip	4
limit_resume:	.skip	2
limit_fault_ip:	.skip	2
limit_fault_cs:	.skip	2
limit_fault_vector: .skip 1

	.section .note.GNU-stack,"",@progbits
