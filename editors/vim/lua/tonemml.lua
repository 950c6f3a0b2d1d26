-- Neovim's own client for `tonekit lsp`: one server for every tune of a
-- Neovim session, attached to each tune's buffer as it opens.
local M = {}
local client_id = nil

function M.start(bufnr)
  bufnr = bufnr or vim.api.nvim_get_current_buf()
  if client_id == nil or vim.lsp.get_client_by_id(client_id) == nil then
    client_id = vim.lsp.start_client({
      name = 'tonekit',
      cmd = { vim.g.tonemml_tonekit_executable or 'tonekit', 'lsp' },
      root_dir = vim.fn.fnamemodify(vim.api.nvim_buf_get_name(bufnr), ':p:h'),
    })
  end
  if client_id ~= nil then
    vim.lsp.buf_attach_client(bufnr, client_id)
  end
  return client_id
end

return M
