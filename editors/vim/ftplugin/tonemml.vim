" A tonewright tune: CP932 text with CR LF line ends, as tonewright reads it.
if exists('b:did_ftplugin')
  finish
endif
let b:did_ftplugin = 1

" Written back as tonewright reads it: a tune read as UTF-8 (not yet
" normalized) is written in CP932, where a character CP932 lacks stops the
" write and nothing is lost; lines that end in LF alone are written with
" CR LF, while a file with stray CRs keeps its line ends as they are. Set
" while the file is read, these are the buffer's own form: the buffer does
" not show as modified, and only a write changes the file.
setlocal fileencoding=cp932
if &fileformat !=# 'dos' && search('\r$', 'nw') == 0
  setlocal fileformat=dos
endif
" A closing 0x1A (toneback's files end with one) is not read by tonewright,
" and Vim drops it on reading; no end-of-line is added after a last line
" that had none.
setlocal nofixendofline
setlocal nobomb

setlocal comments=:;,:',:* commentstring=;\ %s
setlocal formatoptions-=t formatoptions-=c
" tonewright refuses a tab: the Tab key types spaces.
setlocal expandtab

compiler tonekit

let b:undo_ftplugin = 'setlocal fixendofline< comments< commentstring< formatoptions< expandtab< makeprg< errorformat<'

" Neovim starts `tonekit lsp` for the tune (`let g:tonemml_lsp = 0` in the
" configuration turns it off). Vim talks to it through ALE.
if has('nvim-0.7') && get(g:, 'tonemml_lsp', 1) && executable(get(g:, 'tonemml_tonekit_executable', 'tonekit'))
  lua require('tonemml').start()
endif
