/* The manifest as an ELF note, the counterpart of the Windows resource in manifest.rc. */

  .section .note.quennel, "a", %note
  .balign 4
  .long 2f - 1f
  .long 4f - 3f
  .long 102
1:.asciz "QUENNEL"
2:.balign 4
3:.incbin "manifest.utf16"
4:.balign 4

  .section .note.GNU-stack, "", %progbits
