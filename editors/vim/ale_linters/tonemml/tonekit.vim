" ALE talks to `tonekit lsp` for a tune: diagnostics as you type, hover,
" and the server's quick fixes (:ALECodeAction).
"   let g:ale_tonemml_tonekit_executable = '/path/to/tonekit'
call ale#Set('tonemml_tonekit_executable', 'tonekit')

call ale#linter#Define('tonemml', {
\   'name': 'tonekit',
\   'lsp': 'stdio',
\   'executable': {buffer -> ale#Var(buffer, 'tonemml_tonekit_executable')},
\   'command': '%e lsp',
\   'project_root': {buffer -> fnamemodify(bufname(buffer), ':p:h')},
\   'language': 'tonemml',
\})
