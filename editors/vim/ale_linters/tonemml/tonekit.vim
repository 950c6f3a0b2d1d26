" ALE talks to `tonekit lsp` for a tune: diagnostics as you type, hover,
" and the server's quick fixes (:ALECodeAction).
"   let g:ale_tonemml_tonekit_executable = '/path/to/tonekit'
" ALE counts a column in bytes of the line, not in the protocol's UTF-16
" code units: the server is asked to count the same way. ALE would show the
" tune's figures (capacity, play time) as a warning on line 1: the server is
" asked to give them in the hover over a place where nothing is written.
call ale#Set('tonemml_tonekit_executable', 'tonekit')

call ale#linter#Define('tonemml', {
\   'name': 'tonekit',
\   'lsp': 'stdio',
\   'executable': {buffer -> ale#Var(buffer, 'tonemml_tonekit_executable')},
\   'command': '%e lsp',
\   'project_root': {buffer -> fnamemodify(bufname(buffer), ':p:h')},
\   'language': 'tonemml',
\   'initialization_options': {'positionEncoding': 'utf-8', 'tuneFigures': 'hover'},
\})
