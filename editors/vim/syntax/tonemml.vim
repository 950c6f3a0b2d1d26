" The commands of a tonewright tune, in either case: notes C to B with an
" accidental, R, T, O, L, X, the octave steps < and >, lengths with dots and
" ties. Anything else outside a comment line is a stray character that
" tonewright refuses (error 1), a tab among them.
if exists('b:current_syntax')
  finish
endif
syntax case ignore

" Lowest first: a later item wins where two start at the same place.
syntax match tonemmlStray /\S\|\t/
syntax match tonemmlLength contained /\d*\.\{,2}\%([_^&]\d\+\.\{,2}\)*/
syntax match tonemmlNote /[a-g][#+-]\=/ nextgroup=tonemmlLength
syntax match tonemmlRest /r/ nextgroup=tonemmlLength
syntax match tonemmlDefaultLength /l/ nextgroup=tonemmlLength
syntax match tonemmlTempo /t\d*/
syntax match tonemmlOctave /o\d*\|[<>]/
syntax match tonemmlParameter /x\d*/
syntax match tonemmlComment /^[;'*].*/

highlight default link tonemmlStray Error
highlight default link tonemmlLength Number
highlight default link tonemmlNote Identifier
highlight default link tonemmlRest Special
highlight default link tonemmlDefaultLength Type
highlight default link tonemmlTempo Statement
highlight default link tonemmlOctave PreProc
highlight default link tonemmlParameter Special
highlight default link tonemmlComment Comment

let b:current_syntax = 'tonemml'
