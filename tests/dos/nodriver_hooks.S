/*
 * The no-driver launcher's hooks while GIORNATA.COM runs as its child (nodriver.cpp).
 *
 * The video hook notes the code segment of the child's first mode-12h set and the tick it came
 * at, then goes on to the BIOS. The timer hook runs the BIOS's tick (the count, int 1Ch, the end
 * of interrupt) first; then, once the child has had one loop turn's time to draw, it notes at
 * every tick whether the code it interrupted was the child's own. When the time is up it sends
 * the interrupted code, instead of back, to nodrv_end, which ends the child through DOS from
 * where it was, with status nodrv_status. It ends it so as well should graphics never start.
 * The hooks touch only their own words, addressed through CS (the child's DS is its own).
 */
	.code16
	.text

	.globl	nodrv_timer_hook
nodrv_timer_hook:
	pushfw
	lcall	*%cs:nodrv_old_timer
	pushw	%bp
	movw	%sp, %bp		/* 2(%bp) IP, 4(%bp) CS of the interrupted code */
	pushw	%ax
	cmpb	$0, %cs:nodrv_ended
	jne	9f
	incw	%cs:nodrv_ticks
	movw	%cs:nodrv_ticks, %ax
	cmpw	%cs:nodrv_limit, %ax
	jae	8f
	cmpw	$0, %cs:nodrv_child_cs
	je	9f			/* no graphics yet */
	subw	%cs:nodrv_mode_tick, %ax
	cmpw	%cs:nodrv_settle, %ax
	jb	9f			/* still drawing */
	movw	4(%bp), %ax
	cmpw	%cs:nodrv_child_cs, %ax
	jne	1f
	incw	%cs:nodrv_inside
	jmp	2f
1:	incw	%cs:nodrv_outside
2:	movw	%cs:nodrv_ticks, %ax
	subw	%cs:nodrv_mode_tick, %ax
	cmpw	%cs:nodrv_end_after, %ax
	jb	9f
8:	movb	$1, %cs:nodrv_ended
	movw	$nodrv_end, 2(%bp)
	movw	%cs, 4(%bp)
9:	popw	%ax
	popw	%bp
	iret

nodrv_end:
	movb	$0x4c, %ah
	movb	%cs:nodrv_status, %al
	int	$0x21

	.globl	nodrv_video_hook
nodrv_video_hook:
	cmpw	$0x0012, %ax
	je	1f
	cmpw	$0x0092, %ax		/* 12h without clearing the screen */
	jne	2f
1:	cmpw	$0, %cs:nodrv_child_cs
	jne	2f
	pushw	%bp
	movw	%sp, %bp
	pushw	%ax
	movw	4(%bp), %ax		/* the CS that made the INT */
	movw	%ax, %cs:nodrv_child_cs
	movw	%cs:nodrv_ticks, %ax
	movw	%ax, %cs:nodrv_mode_tick
	popw	%ax
	popw	%bp
2:	ljmp	*%cs:nodrv_old_video

	.section .note.GNU-stack,"",@progbits
