" A tune for tonewright is named .mml, and so are MathML documents and the
" tunes of other MML dialects. A .mml file is taken as a tune unless one of
" its first 100 lines, outside the comment lines (first byte `;`, `'` or
" `*`), shows it is not:
"   - XML: `<?xml`, `<!` or a `<math` root (with or without a prefix);
"   - another dialect: a line that starts with `#` (`#TITLE`, `#include`),
"     any of `@ { } $ = / % | [ ] ( ) : ! "`, or a volume or gate (`v12`,
"     `q8`).
" A tune has none of these: its commands are the notes, R, T, O, L, X,
" `< >`, `# + -` after a note and the ties `_ ^ &`. A typing slip in a tune
" (a tab, a full-width letter) does not stop it being one.
"
" tonewright reads CP932 text: while a .mml file is read, 'fileencodings'
" tries UTF-8 (MathML, or a tune not yet normalized) and then CP932, and is
" put back afterwards.

function! s:ReadPre() abort
  " A read that failed left the user's value saved: keep it.
  if !exists('s:saved_fencs')
    let s:saved_fencs = &fileencodings
  endif
  set fileencodings=ucs-bom,utf-8,cp932
endfunction

function! s:ReadPost() abort
  if exists('s:saved_fencs')
    let &fileencodings = s:saved_fencs
    unlet s:saved_fencs
  endif
endfunction

function! s:IsTune(lines) abort
  let l:xml = '<?xml\|<!\|<\(\w\+:\)\=math\>'
  let l:foreign = '^#\|[@{}$=/%|[\]():!"]\|\c[vq]\d'
  for l:line in a:lines
    if l:line !~# '^[;''*]' && (l:line =~# l:xml || l:line =~# l:foreign)
      return 0
    endif
  endfor
  return 1
endfunction

" In the group that sources this file (filetypedetect).
autocmd BufReadPre *.[mM][mM][lL] call s:ReadPre()
autocmd BufReadPost *.[mM][mM][lL] call s:ReadPost()
autocmd BufNewFile,BufRead *.[mM][mM][lL] if s:IsTune(getline(1, 100)) | setfiletype tonemml | endif
