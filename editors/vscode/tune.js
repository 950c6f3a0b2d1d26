'use strict';
// A tune for tonewright is named .mml, and so are MathML documents and the
// tunes of other MML dialects. A .mml file is taken as a tune unless one of
// its first 100 lines, outside the comment lines (first byte ';', "'" or
// '*'), shows it is not: XML ('<?xml', '<!' or a '<math' root, with or
// without a prefix), or a mark of another dialect (a line that starts with
// '#', any of @ { } $ = / % | [ ] ( ) : ! ", or a volume or gate such as
// 'v12', 'q8'). The same rule as the Vim and Emacs support.
const xml = /<\?xml|<!|<(?:\w+:)?math\b/;
const foreign = /^#|[@{}$=/%|[\]():!"]|[vVqQ]\d/;

function isTune(text) {
  const lines = text.split(/\r?\n/, 100);
  return !lines.some((line) => !/^[;'*]/.test(line) && (xml.test(line) || foreign.test(line)));
}

module.exports = { isTune };
