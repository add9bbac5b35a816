/*
 * The end-to-end launcher's hooks on int 33h and int 10h while GIORNATA.COM runs as its child.
 *
 * A hook is entered by the child's INT with CS = ours and every other register the child's. It
 * keeps the child's registers in e2e_regs (a REGPACK), switches to a stack of our own with
 * DS = ES = SS = CS, and calls the C++ side with &e2e_regs. The mouse hook then returns the
 * block's registers to the child; the video hook gives the child's registers, unchanged, to the
 * BIOS it replaced.
 */
	.code16
	.text

	.macro	hook_enter
	movw	%ax, %cs:e2e_regs+0
	movw	%bx, %cs:e2e_regs+2
	movw	%cx, %cs:e2e_regs+4
	movw	%dx, %cs:e2e_regs+6
	movw	%bp, %cs:e2e_regs+8
	movw	%si, %cs:e2e_regs+10
	movw	%di, %cs:e2e_regs+12
	movw	%ds, %cs:e2e_regs+14
	movw	%es, %cs:e2e_regs+16
	pushal				/* the child's 32-bit registers, on its own stack */
	pushw	%fs
	pushw	%gs
	movw	%ss, %cs:child_ss
	movl	%esp, %cs:child_esp
	movw	%cs, %ax
	movw	%ax, %ss
	movl	$hook_stack_top, %esp
	movw	%ax, %ds
	movw	%ax, %es
	cld
	.endm

	.macro	hook_leave
	movw	%cs:child_ss, %ss
	movl	%cs:child_esp, %esp
	popw	%gs
	popw	%fs
	popal
	.endm

	.globl	e2e_mouse_hook
e2e_mouse_hook:
	hook_enter
	pushl	$e2e_regs
	calll	e2e_mouse
	hook_leave
	movw	%cs:e2e_regs+0, %ax
	movw	%cs:e2e_regs+2, %bx
	movw	%cs:e2e_regs+4, %cx
	movw	%cs:e2e_regs+6, %dx
	movw	%cs:e2e_regs+8, %bp
	movw	%cs:e2e_regs+10, %si
	movw	%cs:e2e_regs+12, %di
	movw	%cs:e2e_regs+16, %es
	movw	%cs:e2e_regs+14, %ds
	iret

	.globl	e2e_video_hook
e2e_video_hook:
	hook_enter
	pushl	$e2e_regs
	calll	e2e_video
	hook_leave
	movw	%cs:e2e_regs+14, %ds	/* the child's, as they came */
	movw	%cs:e2e_regs+16, %es
	ljmp	*%cs:e2e_old_video

	.bss
	.balign	4
child_esp:	.skip	4
child_ss:	.skip	2
	.balign	4
hook_stack:	.skip	4096
hook_stack_top:

	.section .note.GNU-stack,"",@progbits
