-- Neovim's own client, started by the shipped runtime files (editors/vim),
-- drives tonekit lsp over a CP932 CR LF tune: the error at its place, the
-- quick fix applied, the error gone, a hover, the file saved. Each step
-- writes a line to the report; client_test.sh checks them.
local tonekit, tune, report = os.getenv('TONEKIT'), os.getenv('TUNE'), os.getenv('REPORT')
local lines = {}
local function say(text) table.insert(lines, text) end
local function finish()
  vim.fn.writefile(lines, report)
  vim.cmd('qa!')
end

vim.opt.runtimepath:prepend(os.getenv('EDITORS') .. '/vim')
vim.g.tonemml_tonekit_executable = tonekit
-- Detection was set up at start-up, before the shipped files were on the path.
vim.cmd('filetype off')
vim.cmd('filetype plugin on')
vim.cmd('edit ' .. vim.fn.fnameescape(tune))
say('fileformat ' .. vim.bo.fileformat .. ' ' .. vim.bo.fileencoding)
-- The ftplugin has started the client; it is active once initialized.
vim.wait(10000, function() return #vim.lsp.get_active_clients() > 0 end, 20)
local client = vim.lsp.get_active_clients()[1]
if not client then say('no client started') return finish() end

local function errors() return vim.diagnostic.get(0, { severity = vim.diagnostic.severity.ERROR }) end
if not vim.wait(10000, function() return #errors() > 0 end, 20) then say('no diagnostics') return finish() end
local e = errors()[1]
-- Columns are bytes of the buffer's UTF-8 here.
say(string.format('error %d:%d-%d code %s', e.lnum + 1, e.col + 1, e.end_col + 1, tostring(e.code)))

vim.api.nvim_win_set_cursor(0, { e.lnum + 1, e.col })
local params = vim.lsp.util.make_range_params()
params.context = { diagnostics = {} }
local answers = vim.lsp.buf_request_sync(0, 'textDocument/codeAction', params, 5000) or {}
for _, answer in pairs(answers) do
  for _, action in ipairs(answer.result or {}) do
    if action.edit then
      say('fix ' .. action.title)
      vim.lsp.util.apply_workspace_edit(action.edit, 'utf-16')
    end
  end
end
say('line ' .. vim.api.nvim_buf_get_lines(0, e.lnum, e.lnum + 1, false)[1])
if not vim.wait(10000, function() return #errors() == 0 end, 20) then say('the error stayed') return finish() end
say('error gone')
-- The tune's figures: information on line 1, not counted among the problems.
for _, d in ipairs(vim.diagnostic.get(0)) do
  if d.code == 'tune' then
    local severity = d.severity == vim.diagnostic.severity.INFO and 'info' or tostring(d.severity)
    say(string.format('figures %d %s %s', d.lnum + 1, severity, d.message))
  end
end
say('problems ' .. #vim.diagnostic.get(0, { severity = { min = vim.diagnostic.severity.WARN } }))

vim.api.nvim_win_set_cursor(0, { e.lnum + 1, 2 })
local hovers = vim.lsp.buf_request_sync(0, 'textDocument/hover', vim.lsp.util.make_position_params(), 5000) or {}
for _, answer in pairs(hovers) do
  if answer.result then say('hover ' .. vim.split(answer.result.contents.value, '\n')[1]) end
end
vim.cmd('write')
say('saved')
vim.lsp.stop_client(client.id)
finish()
