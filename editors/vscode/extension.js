'use strict';
// Starts `tonekit lsp` for the tunes of the window, and hands every other
// .mml file (MathML, another dialect's tune) back to plain text or XML.
const vscode = require('vscode');
const { LanguageClient, TransportKind } = require('vscode-languageclient/node');
const { isTune } = require('./tune');

let client;

function relabel(document) {
  if (document.languageId !== 'tonemml' || isTune(document.getText())) return;
  const xml = /^\s*</.test(document.getText());
  vscode.languages.setTextDocumentLanguage(document, xml ? 'xml' : 'plaintext');
}

function activate(context) {
  context.subscriptions.push(vscode.workspace.onDidOpenTextDocument(relabel));
  vscode.workspace.textDocuments.forEach(relabel);

  const command = vscode.workspace.getConfiguration('tonemml').get('tonekit') || 'tonekit';
  const server = { command, args: ['lsp'], transport: TransportKind.stdio };
  client = new LanguageClient('tonemml', 'tonekit lsp', server, {
    documentSelector: [
      { scheme: 'file', language: 'tonemml' },
      { scheme: 'untitled', language: 'tonemml' },
    ],
  });
  context.subscriptions.push(client);
  return client.start();
}

function deactivate() {
  return client ? client.stop() : undefined;
}

module.exports = { activate, deactivate };
