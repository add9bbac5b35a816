/*
 * TRACE86.COM: runs GIORNATA.COM one instruction at a time, on a CPU before the 386, and
 * proves that everything it runs before it ends is 8086 code: what a CPU without the 386's
 * instructions must be given until the program has found out that it cannot go on.
 *
 * The child is loaded with EXEC AL=01h (load, do not run) and entered with the trap flag set.
 * The trap (int 1) comes before each instruction and looks at its bytes; the first one that is
 * not the 8086's ends the trace there, before it runs. The hook on int 21h takes the child's
 * text (09h) and its end (4Ch): the child never reaches DOS's terminate, the tracer abandons it
 * (its PSP made ours again, its memory freed) and reports in RESULT.TXT, which it writes itself
 * (DOSBox-X traps now and then closing the output a batch has redirected), ending with status 0
 * when every check passed. The instruction after an INT, after POP SS or MOV SS runs
 * without a trap, so the trap looks at it ahead.
 *
 * This file is 8086 code itself (.arch i8086: the assembler refuses anything later), with no
 * crt0: ours needs a 386.
 */
	.code16
	.arch	i8086

	.equ	LIMIT, 20000		/* instructions before the trace gives up */
	.equ	TF, 0x0100

	/* How the trace ended. */
	.equ	RUNNING, 0
	.equ	ENDED, 1		/* int 21h 4Ch */
	.equ	NOT_8086, 2		/* an instruction the 8086 does not have */
	.equ	OTHER_CALL, 3		/* an int 21h function other than 09h and 4Ch */
	.equ	TOO_LONG, 4		/* LIMIT instructions without an end */
	.equ	UNTRACED, 5		/* the trap flag was off at an int 21h */

	.section ".text.start","ax"
	.globl	_start
_start:
	cld
	/* DOS does not zero the BSS. */
	movw	$__bss_start, %di
	movw	$__bss_end, %cx
	subw	%di, %cx
	xorw	%ax, %ax
	rep stosb
	/* A .COM owns all memory; the child needs some. */
	movw	$0x4a00, %ax
	movw	$0x1000, %bx
	int	$0x21
	jnc	1f
	movw	$msg_memory, %dx
	jmp	fatal
1:	movw	$0x3501, %ax
	int	$0x21
	movw	%bx, old1
	movw	%es, old1+2
	movw	$0x3521, %ax
	int	$0x21
	movw	%bx, old21
	movw	%es, old21+2
	movw	$0x2501, %ax
	movw	$trap, %dx
	int	$0x21
	movw	$0x2521, %ax
	movw	$hook21, %dx
	int	$0x21

	/* Load without running: the block's last eight bytes come back as SS:SP and CS:IP. */
	movw	%ds, tail_seg
	movw	%ds, fcb1_seg
	movw	%ds, fcb2_seg
	pushw	%ds
	popw	%es
	movw	$block, %bx
	movw	$program, %dx
	movw	%sp, our_sp
	movw	$0x4b01, %ax
	int	$0x21
	cli
	movw	%cs, %bx
	movw	%bx, %ss
	movw	%cs:our_sp, %sp
	sti
	pushw	%cs
	popw	%ds
	pushw	%cs
	popw	%es
	jnc	2f
	call	restore_vectors
	movw	$msg_load, %dx
	jmp	fatal
2:	movb	$0x62, %ah		/* the child's PSP, which DOS has made current */
	int	$0x21
	movw	%bx, child_psp
	movw	child_cs, %ax
	movw	%ax, traced_cs

	/* The first instruction, which no trap comes before. */
	movw	child_ip, %si
	pushw	%ds
	movw	%ax, %ds
	call	look
	popw	%ds
	cmpb	$RUNNING, outcome
	jne	finish

	/* Into the child with the trap flag set. The word on its stack is the AX it starts with. */
	movb	$1, tracing
	cli
	movw	child_ss, %ss
	movw	%cs:child_sp, %sp
	popw	%ax
	pushw	%cs:child_flags
	pushw	%cs:child_cs
	pushw	%cs:child_ip
	movw	%cs:child_psp, %bx
	movw	%bx, %ds
	movw	%bx, %es
	iret

/* The trap: before each instruction of the child. */
trap:
	pushw	%bp
	movw	%sp, %bp
	pushw	%ax
	pushw	%si
	pushw	%ds
	cmpb	$0, %cs:tracing
	je	1f
	movw	4(%bp), %ax
	cmpw	%cs:traced_cs, %ax
	jne	1f			/* not the child's code */
	movw	%ax, %ds
	movw	2(%bp), %si
	call	look
	cmpb	$RUNNING, %cs:outcome
	jne	abandon
1:	popw	%ds
	popw	%si
	popw	%ax
	popw	%bp
	iret

/* The child's int 21h while it is traced; everyone else's goes on to DOS. */
hook21:
	cmpb	$0, %cs:tracing
	jne	1f
	ljmp	*%cs:old21
1:	pushw	%bp
	movw	%sp, %bp		/* 2(%bp) IP, 4(%bp) CS, 6(%bp) FLAGS of the caller */
	testw	$TF, 6(%bp)
	jnz	2f
	movb	$UNTRACED, %cs:outcome
	jmp	abandon
2:	cmpb	$0x4c, %ah
	jne	3f
	movb	%al, %cs:child_status
	movb	$ENDED, %cs:outcome
	jmp	abandon
3:	cmpb	$0x09, %ah
	je	4f
	movb	%ah, %cs:other_function
	movb	$OTHER_CALL, %cs:outcome
	jmp	abandon
4:	/* The text, kept to print in the report; nothing goes to the screen. */
	pushw	%si
	pushw	%di
	pushw	%es
	pushw	%cx
	pushw	%ds
	pushw	%cs
	popw	%es
	movw	$message, %di
	movw	%dx, %si
	movw	$message_end - message, %cx
5:	lodsb
	cmpb	$'$', %al
	je	6f
	stosb
	loop	5b
6:	movw	%di, %cs:message_at
	/* Where it comes back to ran ahead of any trap. */
	movw	4(%bp), %ds
	movw	2(%bp), %si
	call	look
	popw	%ds
	popw	%cx
	popw	%es
	popw	%di
	popw	%si
	cmpb	$RUNNING, %cs:outcome
	jne	abandon
	popw	%bp
	movw	$0x0924, %ax		/* AL '$', as DOS leaves it */
	iret

/* look: DS:SI is the next instruction of the child. Counts it and ends the trace (outcome) if
   it is not the 8086's, or if the trace has run too long; for an instruction whose successor
   runs without a trap, looks at that one too. Keeps every register but AX and SI. */
look:
	pushw	%bx
	pushw	%cx
	incw	%cs:count
	cmpw	$LIMIT, %cs:count
	jb	1f
	movb	$TOO_LONG, %cs:outcome
	jmp	9f
1:	movw	%si, %cs:at_ip
	movw	%ds, %cs:at_cs
	movw	(%si), %ax
	movw	%ax, %cs:at_bytes
	/* Segment overrides, LOCK and REP before the opcode. */
	movw	$4, %cx
2:	movb	(%si), %al
	cmpb	$0x26, %al
	je	3f
	cmpb	$0x2e, %al
	je	3f
	cmpb	$0x36, %al
	je	3f
	cmpb	$0x3e, %al
	je	3f
	cmpb	$0xf0, %al
	je	3f
	cmpb	$0xf2, %al
	je	3f
	cmpb	$0xf3, %al
	jne	4f
3:	incw	%si
	loop	2b
4:	/* Later CPUs' opcodes: 0Fh (the 286's and 386's two-byte ones), 60h-6Fh (the 186's PUSHA,
	   POPA, BOUND, PUSH and IMUL immediate, INS and OUTS; the 386's FS, GS, operand- and
	   address-size prefixes), C0h/C1h (shifts by an immediate), C8h/C9h (ENTER, LEAVE). */
	cmpb	$0x0f, %al
	je	8f
	cmpb	$0x60, %al
	jb	5f
	cmpb	$0x6f, %al
	jbe	8f
5:	cmpb	$0xc0, %al
	je	8f
	cmpb	$0xc1, %al
	je	8f
	cmpb	$0xc8, %al
	je	8f
	cmpb	$0xc9, %al
	je	8f
	/* MOV to or from a segment register: the 8086 has ES, CS, SS and DS only. */
	cmpb	$0x8c, %al
	je	6f
	cmpb	$0x8e, %al
	jne	7f
6:	movb	1(%si), %ah
	andb	$0x38, %ah
	cmpb	$0x18, %ah
	ja	8f
	/* MOV SS, r/m: the next instruction runs before any trap. Its length: opcode, ModRM and
	   the displacement the ModRM asks for. */
	cmpb	$0x8e, %al
	jne	7f
	cmpb	$0x10, %ah
	jne	7f
	movb	1(%si), %ah
	movw	$2, %bx
	movb	%ah, %al
	andb	$0xc0, %al
	cmpb	$0x40, %al
	jne	61f
	incw	%bx			/* mod 01: a byte of displacement */
	jmp	62f
61:	cmpb	$0x80, %al
	je	63f			/* mod 10: a word */
	cmpb	$0x00, %al
	jne	62f
	andb	$0xc7, %ah
	cmpb	$0x06, %ah		/* mod 00, r/m 110: a word of address */
	jne	62f
63:	addw	$2, %bx
62:	addw	%bx, %si
	jmp	ahead
7:	/* INT n, INT 3, INTO: the instruction after, where the handler comes back (the hook
	   looks there itself after a 21h, which may not come back); POP SS: the next one. */
	cmpb	$0xcd, %al
	jne	71f
	cmpb	$0x21, 1(%si)
	je	9f
	addw	$2, %si
	jmp	ahead
71:	cmpb	$0xcc, %al
	je	72f
	cmpb	$0xce, %al
	je	72f
	cmpb	$0x17, %al
	jne	9f
72:	incw	%si
ahead:	popw	%cx
	popw	%bx
	jmp	look
8:	movb	$NOT_8086, %cs:outcome
9:	popw	%cx
	popw	%bx
	ret

/* The trace is over: back on our own stack, the child given up. */
abandon:
	cli
	movw	%cs, %ax
	movw	%ax, %ss
	movw	%cs:our_sp, %sp
	sti
finish:
	pushw	%cs
	popw	%ds
	pushw	%cs
	popw	%es
	cld
	movb	$0, tracing
	call	restore_vectors
	movb	$0x50, %ah		/* our PSP current again */
	movw	%cs, %bx
	int	$0x21
	movw	child_psp, %es		/* its environment, then itself */
	movw	%es:0x2c, %ax
	testw	%ax, %ax
	jz	1f
	movw	%ax, %es
	movb	$0x49, %ah
	int	$0x21
1:	movw	child_psp, %es
	movb	$0x49, %ah
	int	$0x21
	pushw	%cs
	popw	%es
	/* Only now: the child, given up without closing what it inherited, holds no copy of it. */
	call	open_report

	cmpb	$ENDED, outcome
	je	report_end
	movb	$1, failed
	cmpb	$NOT_8086, outcome
	jne	2f
	movw	$msg_not_8086, %dx
	call	text
	movw	count, %ax
	call	decimal
	movw	$msg_at, %dx
	call	text
	movw	at_cs, %ax
	call	hex4
	movb	$':', %dl
	call	char
	movw	at_ip, %ax
	call	hex4
	movw	$msg_bytes, %dx
	call	text
	movb	at_bytes, %al
	call	hex2
	movb	$' ', %dl
	call	char
	movb	at_bytes+1, %al
	call	hex2
	movw	$msg_not_8086_end, %dx
	call	text
	jmp	done
2:	cmpb	$OTHER_CALL, outcome
	jne	3f
	movw	$msg_other, %dx
	call	text
	movb	other_function, %al
	call	hex2
	movw	$msg_other_end, %dx
	call	text
	jmp	done
3:	movw	$msg_too_long, %dx
	cmpb	$TOO_LONG, outcome
	je	4f
	movw	$msg_untraced, %dx
4:	call	text
	jmp	done

report_end:
	movw	$msg_ran, %dx
	call	text
	movw	count, %ax
	call	decimal
	movw	$msg_ran_end, %dx
	call	text
	cmpw	$message, message_at
	jne	1f
	movb	$1, failed
	movw	$msg_no_text, %dx
	call	text
	jmp	2f
1:	movw	$msg_text, %dx
	call	text
	movw	$message, %si
3:	cmpw	message_at, %si
	jae	4f
	lodsb
	cmpb	$13, %al
	je	3b
	cmpb	$10, %al
	je	3b
	movb	%al, %dl
	call	char
	jmp	3b
4:	movw	$msg_newline, %dx
	call	text
2:	movw	$msg_status_pass, %dx
	cmpb	$1, child_status
	je	5f
	movb	$1, failed
	movw	$msg_status_fail, %dx
	call	text
	movb	child_status, %al
	xorb	%ah, %ah
	call	decimal
	movw	$msg_newline, %dx
5:	call	text

done:
	movw	$msg_end, %dx
	call	text
	call	close_report
	movb	$0x4c, %ah
	movb	failed, %al
	int	$0x21

fatal:
	pushw	%dx
	call	open_report
	popw	%dx
	call	text
	call	close_report
	movw	$0x4c02, %ax
	int	$0x21

/* RESULT.TXT, created; standard output if DOS will not. */
open_report:
	movb	$0x3c, %ah
	xorw	%cx, %cx
	movw	$report_name, %dx
	int	$0x21
	jc	1f
	movw	%ax, out_handle
1:	ret

close_report:
	movw	out_handle, %bx
	cmpw	$1, %bx
	je	1f
	movb	$0x3e, %ah
	int	$0x21
1:	ret

restore_vectors:
	pushw	%ds
	movw	$0x2501, %ax
	ldsw	%cs:old1, %dx
	int	$0x21
	movw	$0x2521, %ax
	ldsw	%cs:old21, %dx
	int	$0x21
	popw	%ds
	ret

/* The report: text (DS:DX, $-terminated), char (DL), hex2 (AL), hex4 (AX), decimal (AX). */
text:
	pushw	%ax
	pushw	%bx
	pushw	%cx
	pushw	%si
	movw	%dx, %si
	xorw	%cx, %cx
1:	cmpb	$'$', (%si)
	je	2f
	incw	%si
	incw	%cx
	jmp	1b
2:	movb	$0x40, %ah
	movw	out_handle, %bx
	int	$0x21
	popw	%si
	popw	%cx
	popw	%bx
	popw	%ax
	ret
char:
	pushw	%ax
	pushw	%bx
	pushw	%cx
	pushw	%dx
	movb	%dl, char_buf
	movw	$char_buf, %dx
	movw	$1, %cx
	movb	$0x40, %ah
	movw	out_handle, %bx
	int	$0x21
	popw	%dx
	popw	%cx
	popw	%bx
	popw	%ax
	ret
hex4:
	pushw	%ax
	movb	%ah, %al
	call	hex2
	popw	%ax
hex2:
	pushw	%ax
	pushw	%cx
	movb	$4, %cl
	shrb	%cl, %al
	call	nibble
	popw	%cx
	popw	%ax
nibble:
	pushw	%ax
	andb	$0x0f, %al
	addb	$'0', %al
	cmpb	$'9', %al
	jbe	1f
	addb	$'A' - '9' - 1, %al
1:	movb	%al, %dl
	call	char
	popw	%ax
	ret
decimal:
	pushw	%bx
	pushw	%cx
	pushw	%dx
	movw	$10, %bx
	xorw	%cx, %cx
1:	xorw	%dx, %dx
	divw	%bx
	pushw	%dx
	incw	%cx
	testw	%ax, %ax
	jnz	1b
2:	popw	%dx
	addb	$'0', %dl
	call	char
	loop	2b
	popw	%dx
	popw	%cx
	popw	%bx
	ret

	.section ".rodata","a"
program:	.asciz	"GIORNATA.COM"
report_name:	.asciz	"RESULT.TXT"
tail:		.byte	0, 13
msg_memory:	.ascii	"FAIL DOS would not shrink the tracer's memory\r\nEND 0\r\n$"
msg_load:	.ascii	"FAIL GIORNATA.COM could not be loaded (int 21h 4B01h)\r\nEND 0\r\n$"
msg_not_8086:	.ascii	"FAIL instruction $"
msg_at:		.ascii	" of GIORNATA.COM, at $"
msg_bytes:	.ascii	" (bytes $"
msg_not_8086_end: .ascii ") is not the 8086's: a CPU before the 386 reached it before the program ended\r\n$"
msg_other:	.ascii	"FAIL GIORNATA.COM called int 21h function $"
msg_other_end:	.ascii	"h before it ended\r\n$"
msg_too_long:	.ascii	"FAIL GIORNATA.COM did not end within 20000 instructions\r\n$"
msg_untraced:	.ascii	"FAIL GIORNATA.COM cleared the trap flag: the trace lost it\r\n$"
msg_ran:	.ascii	"SHOW GIORNATA.COM ran $"
msg_ran_end:	.ascii	" instructions before it ended\r\nPASS every instruction it ran is the 8086's\r\n$"
msg_no_text:	.ascii	"FAIL it ended without a message\r\n$"
msg_text:	.ascii	"SHOW message: $"
msg_status_pass: .ascii	"PASS it ended with status 1 (int 21h 4Ch)\r\n$"
msg_status_fail: .ascii	"FAIL it ended with status $"
msg_newline:	.ascii	"\r\n$"
msg_end:	.ascii	"END 0\r\n$"

	.data
	.balign	2
/* EXEC's parameter block: the environment (ours), the command tail and two FCBs, then what
   AL=01h returns: the child's SS:SP and CS:IP. */
block:		.word	0, tail
tail_seg:	.word	0, 0x5c
fcb1_seg:	.word	0, 0x6c
fcb2_seg:	.word	0
child_sp:	.word	0
child_ss:	.word	0
child_ip:	.word	0
child_cs:	.word	0
child_flags:	.word	0x0202 | TF	/* interrupts on, and the trap */
message_at:	.word	message
out_handle:	.word	1

	.bss
	.balign	2
old1:		.skip	4
old21:		.skip	4
our_sp:		.skip	2
child_psp:	.skip	2
traced_cs:	.skip	2
count:		.skip	2
at_ip:		.skip	2
at_cs:		.skip	2
at_bytes:	.skip	2
tracing:	.skip	1
outcome:	.skip	1
child_status:	.skip	1
other_function:	.skip	1
failed:		.skip	1
char_buf:	.skip	1
message:	.skip	80
message_end:

	.section .note.GNU-stack,"",@progbits
