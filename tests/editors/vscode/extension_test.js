'use strict';
// The VS Code extension without VS Code: its TextMate grammar as VS Code's
// own tokenizer (vscode-textmate over the Oniguruma of vscode-oniguruma)
// reads it, its problem matcher's pattern on each kind of tonekit line, and
// which .mml files it keeps as tunes.
//   node --test extension_test.js   (EXTENSION names the extension folder,
//   with its node_modules installed by npm ci)
const test = require('node:test');
const assert = require('node:assert');
const fs = require('node:fs');
const path = require('node:path');

const extension = process.env.EXTENSION;
const need = (name) => require(require.resolve(name, { paths: [extension] }));
const textmate = need('vscode-textmate');
const oniguruma = need('vscode-oniguruma');
const manifest = JSON.parse(fs.readFileSync(path.join(extension, 'package.json'), 'utf8'));
const { isTune } = require(path.join(extension, 'tune.js'));

async function grammar() {
  const wasm = fs.readFileSync(require.resolve('vscode-oniguruma/release/onig.wasm', { paths: [extension] }));
  await oniguruma.loadWASM(wasm.buffer.slice(wasm.byteOffset, wasm.byteOffset + wasm.byteLength));
  const registry = new textmate.Registry({
    onigLib: Promise.resolve({
      createOnigScanner: (patterns) => new oniguruma.OnigScanner(patterns),
      createOnigString: (text) => new oniguruma.OnigString(text),
    }),
    loadGrammar: async (scopeName) => {
      const entry = manifest.contributes.grammars.find((g) => g.scopeName === scopeName);
      const file = path.join(extension, entry.path);
      return textmate.parseRawGrammar(fs.readFileSync(file, 'utf8'), file);
    },
  });
  return registry.loadGrammar('source.tonemml');
}

// Each token of each line as "text=its innermost scope, without the
// language's suffix".
async function tokensOf(lines) {
  const tune = await grammar();
  let stack = textmate.INITIAL;
  return lines.map((line) => {
    const result = tune.tokenizeLine(line, stack);
    stack = result.ruleStack;
    return result.tokens
      .map((t) => `${line.slice(t.startIndex, t.endIndex)}=${t.scopes[t.scopes.length - 1].replace(/\.tonemml$/, '')}`)
      .join(' ');
  });
}

test('the grammar marks the commands, their lengths and the stray characters', async () => {
  const cases = [
    ['; a comment: C D @1', '; a comment: C D @1=comment.line'],
    ['T120 o2', 'T=keyword.control.tempo 120=constant.numeric.tempo  =source o=keyword.operator.octave 2=constant.numeric.octave'],
    ['C#4.^8 d- R16', 'C=entity.name.note #=entity.name.note.accidental 4.^8=constant.numeric.length  =source ' +
      'd=entity.name.note -=entity.name.note.accidental  =source R=keyword.other.rest 16=constant.numeric.length'],
    ['L8. >X1<', 'L=storage.type.length 8.=constant.numeric.length  =source >=keyword.operator.octave ' +
      'X=keyword.other.parameter 1=constant.numeric.parameter <=keyword.operator.octave'],
    ['C 4 V\tC4&', 'C=entity.name.note  =source 4=invalid.illegal.stray  =source V=invalid.illegal.stray ' +
      '\t=invalid.illegal.tab C=entity.name.note 4=constant.numeric.length &=invalid.illegal.stray'],
    [' ; y', ' =source ;=invalid.illegal.stray  =source y=invalid.illegal.stray'],
    ['Ｃ', 'Ｃ=invalid.illegal.stray'],
  ];
  const tokens = await tokensOf(cases.map((c) => c[0]));
  cases.forEach((c, i) => assert.strictEqual(tokens[i], c[1], c[0]));
});

test('the problem matcher reads the place and type of every kind of tonekit line', () => {
  const pattern = manifest.contributes.problemMatchers[0].pattern;
  const regexp = new RegExp(pattern.regexp);
  const cases = [
    ['song.mml:2:4: error: 不正な文字が見つかりました[\\x09] [error 1]', 'song.mml|2|4|error'],
    ['song.mml:2:4: note: a tab: tonewright reads only spaces between commands', 'song.mml|2|4|note'],
    ['song.mml:1:1: warning: T100: the handheld plays 96, the MIDI file 100 [tempo-row]', 'song.mml|1|1|warning'],
    ['tune.snd: error: 不正な文字が見つかりました[0x57] (前: 4, 後: 6) [error 1]', 'tune.snd|||error'],
    ['empty.snd: error: the source is empty (0 bytes)', 'empty.snd|||error'],
    ['my: song.mml:3:7: error: x [error 3]', 'my: song.mml|3|7|error'],
    ['song.mml: stream 0: 16 of 2049 bytes (0%), stream 1: 16 of 2049 bytes (0%)', ''],
    ['song.mml -> song.snd, song.mid', ''],
    ['song.mml: normalized: line ends to CR LF', ''],
  ];
  for (const [line, expected] of cases) {
    const m = regexp.exec(line);
    const entry = m ? [pattern.file, pattern.line, pattern.column, pattern.severity].map((g) => m[g] || '').join('|') : '';
    assert.strictEqual(entry, expected, line);
  }
});

test('only the tunes of tonewright among .mml files stay tunes', () => {
  const cases = [
    ['; うた\r\nT120 O2 L8\r\nCDEFG\r\n', true],
    ['T120 O2\r\nC\tD Ｅ C#+ 4\r\n', true],
    ['; @1 v12 {loop} #TITLE\r\n\' <math>?\r\n* x\r\nC\r\n', true],
    ['', true],
    ['<?xml version="1.0"?>\n<math xmlns="http://www.w3.org/1998/Math/MathML"/>\n', false],
    ['<math xmlns="http://www.w3.org/1998/Math/MathML"><mi>x</mi></math>\n', false],
    ['<mml:math xmlns:mml="http://www.w3.org/1998/Math/MathML"/>\n', false],
    ['#TITLE Song\n#COMPOSER Me\nA t120 o4 l8 cdefgab\n', false],
    ['T120 O4 L8\n@1 C D E\n', false],
    ['t120 o4 v12 cde\n', false],
    ['t120 o4 [cde]2 q6 f\n', false],
  ];
  for (const [text, tune] of cases) assert.strictEqual(isTune(text), tune, JSON.stringify(text));
});
