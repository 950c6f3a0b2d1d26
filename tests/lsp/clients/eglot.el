;;; eglot.el --- Emacs with Eglot drives tonekit lsp  -*- lexical-binding: t -*-
;; With the shipped mode (editors/emacs), over a CP932 CR LF tune: the
;; error at its place, the quick fix applied,
;; the error gone, a hover, the file saved. Each step writes a line to the
;; report; client_test.sh checks them.
(require 'package)
;; Debian's elpa-eglot, as emacs -Q leaves it out.
(add-to-list 'package-directory-list "/usr/share/emacs/site-lisp/elpa")
(package-initialize)
(require 'eglot)
(require 'flymake)

(defvar tone-lines nil)
(defun tone-say (text) (push text tone-lines))
(defun tone-finish ()
  (with-temp-file (getenv "REPORT")
    (insert (mapconcat #'identity (reverse tone-lines) "\n") "\n"))
  (kill-emacs 0))
(defun tone-wait (predicate)
  "Wait up to 10 s for PREDICATE, letting the server's answers and flymake in."
  (let ((tries 0))
    (while (and (not (funcall predicate)) (< tries 400))
      (accept-process-output nil 0.025)
      (when (= 0 (% tries 20)) (flymake-start))
      (setq tries (1+ tries)))
    (funcall predicate)))
(defun tone-errors ()
  (seq-filter (lambda (d) (eq (flymake-diagnostic-type d) 'eglot-error)) (flymake-diagnostics)))

(defun tone-figures ()
  (seq-filter (lambda (d) (equal (plist-get (cdr (assoc 'eglot-lsp-diag (flymake-diagnostic-data d))) :code) "tune"))
              (flymake-diagnostics)))

;; A folder of its own is the project.
(add-hook 'project-find-functions (lambda (dir) (cons 'transient dir)))
(add-to-list 'load-path (concat (getenv "EDITORS") "/emacs"))
(require 'tonemml-mode)
(setq tonemml-tonekit-program (getenv "TONEKIT"))

(find-file (getenv "TUNE"))
(unless (eq major-mode 'tonemml-mode) (tone-say (format "mode %s" major-mode)))
(tone-say (format "fileformat %s %s"
                  (if (eq (coding-system-eol-type buffer-file-coding-system) 1) "dos" "other")
                  (if (memq (coding-system-base buffer-file-coding-system) '(japanese-cp932 cp932))
                      "cp932" buffer-file-coding-system)))
(apply #'eglot (eglot--guess-contact))
(unless (tone-wait #'tone-errors) (tone-say "no diagnostics") (tone-finish))

(let* ((e (car (tone-errors)))
       (beg (flymake-diagnostic-beg e))
       (end (flymake-diagnostic-end e))
       (lsp (cdr (assoc 'eglot-lsp-diag (flymake-diagnostic-data e))))
       (line (line-number-at-pos beg)))
  ;; Columns are characters here.
  (tone-say (format "error %d:%d-%d code %s" line
                    (1+ (- beg (save-excursion (goto-char beg) (line-beginning-position))))
                    (1+ (- end (save-excursion (goto-char beg) (line-beginning-position))))
                    (plist-get lsp :code)))
  (goto-char beg)
  (dolist (action (eglot-code-actions beg beg))
    (when (plist-get action :edit)
      (tone-say (concat "fix " (plist-get action :title)))
      (eglot--apply-workspace-edit (plist-get action :edit))))
  (eglot--signal-textDocument/didChange)
  (goto-char (point-min))
  (forward-line (1- line))
  (tone-say (concat "line " (buffer-substring-no-properties (line-beginning-position) (line-end-position))))
  (unless (tone-wait (lambda () (null (tone-errors)))) (tone-say "the error stayed") (tone-finish))
  (tone-say "error gone")
  ;; The tune's figures: a note on line 1, not counted among the problems.
  (if (not (tone-wait #'tone-figures))
      (tone-say "no figures")
    (dolist (d (tone-figures))
      (tone-say (format "figures %d %s %s" (line-number-at-pos (flymake-diagnostic-beg d))
                        (if (eq (flymake-diagnostic-type d) 'eglot-note) "info" (flymake-diagnostic-type d))
                        (flymake-diagnostic-text d)))))
  (tone-say (format "problems %d" (seq-count (lambda (d) (memq (flymake-diagnostic-type d)
                                                               '(eglot-error eglot-warning :error :warning)))
                                             (flymake-diagnostics))))
  (forward-char 2)
  (let ((hover (jsonrpc-request (eglot--current-server-or-lose) :textDocument/hover
                                (eglot--TextDocumentPositionParams))))
    (tone-say (concat "hover " (car (split-string (plist-get (plist-get hover :contents) :value) "\n"))))))
(save-buffer)
(tone-say "saved")
(ignore-errors (eglot-shutdown (eglot--current-server-or-lose)))
(tone-finish)
