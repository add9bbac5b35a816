/*
 * int exec_child(const char* program, void* block): runs a program as our child, int 21h
 * AX=4B00h with DS:DX the name and ES:BX the parameter block; 0, or DOS's error code.
 * DOS may lose every register but CS:IP across EXEC, so SS:ESP wait in our code segment.
 */
#include "platform/dos/c_frame.h"

	.code16
	.text
	.globl	exec_child
exec_child:
	c_enter	%ebx, %esi, %edi, %ds, %es, %fs, %gs
	movw	8(%ebp), %dx
	movw	12(%ebp), %bx
	pushw	%ds
	popw	%es
	movw	%ss, %cs:exec_ss
	movl	%esp, %cs:exec_esp
	movw	$0x4b00, %ax
	int	$0x21
	movw	%cs:exec_ss, %ss
	movl	%cs:exec_esp, %esp
	jc	1f
	xorw	%ax, %ax
1:	movzwl	%ax, %eax
	cld				/* DOS may leave it set; the compiler's code assumes it clear */
	c_return %ebx, %esi, %edi, %ds, %es, %fs, %gs

	.bss
	.balign	4
exec_esp:	.skip	4
exec_ss:	.skip	2

	.section .note.GNU-stack,"",@progbits
