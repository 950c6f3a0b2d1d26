" :make checks the tune with tonekit and lists its errors, warnings and notes.
"   FILE:LINE:COL: error: TEXT [error N]     an MML tune's error
"   FILE:LINE:COL: warning: TEXT [KIND]      what the handheld plays otherwise
"   FILE:LINE:COL: note: TEXT                the cause of the line before
"   FILE: error: TEXT (前: A, 後: B) [error N] an SND file's error
"   FILE: error: TEXT                         a file that cannot be read
" Other lines (the streams' use, a file's outputs) are left out.
if exists('current_compiler')
  finish
endif
let current_compiler = 'tonekit'

if exists(':CompilerSet') != 2
  command -nargs=* CompilerSet setlocal <args>
endif
let s:cpo_save = &cpo
set cpo&vim

CompilerSet makeprg=tonekit\ check\ %:S
CompilerSet errorformat=%f:%l:%c:\ %trror:\ %m\ [error\ %n],
      \%f:%l:%c:\ %trror:\ %m,
      \%f:%l:%c:\ %tarning:\ %m,
      \%f:%l:%c:\ %tote:\ %m,
      \%f:\ %trror:\ %m\ [error\ %n],
      \%f:\ %trror:\ %m,
      \%f:\ %tarning:\ %m,
      \%f:\ %tote:\ %m,
      \%-G%.%#

let &cpo = s:cpo_save
unlet s:cpo_save
