/*
 * The failure launcher's watch on int 21h while GIORNATA.COM runs as its child (failure.cpp):
 * it counts the child's key reads (AH = 01h, 07h, 08h) and its writes (02h, 09h, 40h), notes how
 * many writes came before the first key read, and goes on to DOS with every register as it came.
 */
	.code16
	.text

	.globl	failure_dos_hook
failure_dos_hook:
	cmpb	$0x07, %ah
	je	1f
	cmpb	$0x08, %ah
	je	1f
	cmpb	$0x01, %ah
	je	1f
	cmpb	$0x40, %ah
	je	2f
	cmpb	$0x09, %ah
	je	2f
	cmpb	$0x02, %ah
	je	2f
	jmp	9f
1:	incw	%cs:failure_key_reads
	cmpw	$1, %cs:failure_key_reads
	jne	9f
	pushw	%ax
	movw	%cs:failure_writes, %ax
	movw	%ax, %cs:failure_writes_before_key
	popw	%ax
	jmp	9f
2:	incw	%cs:failure_writes
9:	ljmp	*%cs:failure_old_dos

	.section .note.GNU-stack,"",@progbits
