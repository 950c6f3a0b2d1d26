" Vim with ALE and the shipped runtime files (editors/vim, with its ALE
" linter) drives tonekit lsp over a CP932 CR LF tune: the error at its
" place, the quick fix applied (ALE's :ALECodeAction, with its menu answered
" 1), the error gone, a hover (:ALEHover into the preview window), the file
" saved. Each step writes a line to the report; client_test.sh checks them.
set nocompatible encoding=utf-8 hidden
let &runtimepath = $EDITORS . '/vim,' . &runtimepath
filetype plugin on
let g:ale_tonemml_tonekit_executable = $TONEKIT
let g:ale_lint_on_text_changed = 'always'
let g:ale_lint_delay = 0
let g:ale_hover_to_preview = 1
let g:ale_echo_cursor = 0
packadd ale
runtime autoload/ale/util.vim
" The answer to the menu of code actions: the first one.
function! ale#util#Input(message, value, ...) abort
  return '1'
endfunction

let s:lines = []
function! s:Say(text) abort
  call add(s:lines, a:text)
endfunction
function! s:Finish() abort
  call writefile(s:lines, $REPORT)
  qa!
endfunction
function! s:Errors() abort
  return filter(copy(ale#engine#GetLoclist(bufnr(''))), 'v:val.type ==# "E"')
endfunction
function! s:Preview() abort
  for l:buffer in range(1, bufnr('$'))
    if getbufvar(l:buffer, '&filetype') ==# 'ale-preview.message'
      return get(getbufline(l:buffer, 1), 0, '')
    endif
  endfor
  return ''
endfunction
function! s:Wait(condition) abort
  for l:i in range(400)
    if eval(a:condition)
      return 1
    endif
    sleep 25m
  endfor
  return eval(a:condition)
endfunction

execute 'edit ' . fnameescape($TUNE)
call s:Say('fileformat ' . &fileformat . ' ' . &fileencoding)
ALELint
if !s:Wait('!empty(s:Errors())')
  call s:Say('no diagnostics')
  call s:Finish()
endif
let s:e = s:Errors()[0]
" Columns are bytes of the buffer's UTF-8 here.
call s:Say(printf('error %d:%d-%d code %s', s:e.lnum, s:e.col, s:e.end_col + 1, s:e.code))

call cursor(s:e.lnum, s:e.col)
ALECodeAction
call s:Wait('getline(' . s:e.lnum . ') !~# "\\%uff25"')
call s:Say('fix ' . 'Replace ''Ｅ'' with the ASCII ''E''')
call s:Say('line ' . getline(s:e.lnum))
ALELint
if !s:Wait('empty(s:Errors())')
  call s:Say('the error stayed')
  call s:Finish()
endif
call s:Say('error gone')
" The tune's figures are asked for in the hover (ALE would count them as a
" warning): no problem is counted.
let s:count = ale#statusline#Count(bufnr(''))
call s:Say('problems ' . (s:count.error + s:count.warning + s:count.style_error + s:count.style_warning))

call cursor(s:e.lnum, 3)
ALEHover
call s:Wait('!empty(filter(range(1, bufnr("$")), "getbufvar(v:val, \"&filetype\") ==# \"ale-preview.message\""))')
for s:buffer in range(1, bufnr('$'))
  if getbufvar(s:buffer, '&filetype') ==# 'ale-preview.message'
    call s:Say('hover ' . getbufline(s:buffer, 1)[0])
  endif
endfor
" Over the comment, where nothing of the tune is written: the figures.
call cursor(1, 1)
ALEHover
call s:Wait('s:Preview() =~# "^stream 0"')
call s:Say('figures hover ' . s:Preview())
write
call s:Say('saved')
call s:Finish()
