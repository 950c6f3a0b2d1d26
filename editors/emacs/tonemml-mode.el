;;; tonemml-mode.el --- Major mode for tonewright's MML tunes  -*- lexical-binding: t -*-

;; Copyright the tonewright authors.  MIT licence.

;;; Commentary:

;; A tune for tonewright is CP932 text with CR LF line ends, named .mml.
;; This mode reads and writes it in that form (`cp932-dos'), highlights its
;; commands and the stray characters tonewright refuses, sets up
;; \\[compile] to run `tonekit check' with its lines understood, and tells
;; Eglot to start `tonekit lsp'.
;;
;; MathML documents and other MML dialects' tunes are named .mml too.  A
;; .mml file is taken as a tune unless its first 100 lines, outside the
;; comment lines (first byte `;', `\'' or `*'), show it is not: XML
;; (`<?xml', `<!' or a `<math' root), or a line starting with `#'
;; (`#TITLE', `#include'), one of the characters @ { } $ = / % | [ ] ( ) : ! ",
;; or a volume or gate (`v12', `q8'), as other MML dialects write.  Other
;; .mml files open in the mode Emacs would have chosen without this one.
;;
;; Installation: put this file in `load-path' and add
;;   (require 'tonemml-mode)
;; to your init file.

;;; Code:

(defvar compile-command)
(defvar compilation-error-regexp-alist)
(defvar compilation-error-regexp-alist-alist)

(defgroup tonemml nil
  "Tunes for tonewright, the handheld's MML."
  :group 'languages
  :prefix "tonemml-")

(defcustom tonemml-tonekit-program "tonekit"
  "The tonekit program, for `compile' and for Eglot's `tonekit lsp'."
  :type 'string)

;;;; Telling a tune from other .mml files

(defconst tonemml--file-name-regexp "\\.[mM][mM][lL]\\'"
  "The names a tune may have.")

(defconst tonemml--xml-regexp "<\\?xml\\|<!\\|<\\(?:[[:alnum:]_]+:\\)?math\\_>"
  "A line of an XML document, MathML among them.")

(defconst tonemml--foreign-regexp "^#\\|[][@{}$=/%|():!\"]\\|[vVqQ][0-9]"
  "A mark of another MML dialect, outside a comment line.")

(defun tonemml-tune-text-p (text)
  "Return non-nil when TEXT, the start of a .mml file, is a tune."
  (let ((case-fold-search nil)
        (lines (split-string text "\r?\n"))
        (count 0)
        (tune t))
    (while (and tune lines (< count 100))
      (let ((line (car lines)))
        (when (and (not (string-match-p "\\`[;'*]" line))
                   (or (string-match-p tonemml--xml-regexp line)
                       (string-match-p tonemml--foreign-regexp line)))
          (setq tune nil)))
      (setq lines (cdr lines)
            count (1+ count)))
    tune))

(defun tonemml--file-head (file)
  "The first 16 kB of FILE as raw bytes, or nil when it cannot be read."
  (ignore-errors
    (with-temp-buffer
      (set-buffer-multibyte nil)
      (insert-file-contents-literally file nil 0 16384)
      (buffer-string))))

(defun tonemml--coding-system (arguments)
  "The coding system of a .mml file, for `file-coding-system-alist'.
ARGUMENTS are those of `find-operation-coding-system'.  A tune is read
as CP932 with CR LF line ends; one in UTF-8 (not yet normalized) is read
as UTF-8 and converted when saved.  Other files get nil: Emacs decides."
  (let* ((file (nth 1 arguments))
         (file (if (consp file) (car file) file))
         (head (and (eq (car arguments) 'insert-file-contents)
                    (stringp file)
                    (tonemml--file-head file))))
    (when (and head
               (tonemml-tune-text-p (decode-coding-string head 'cp932)))
      (if (and (string-match-p "[\200-\377]" head)
               (eq (coding-system-base (car (detect-coding-string head)))
                   'utf-8))
          'utf-8-dos
        'cp932-dos))))

(modify-coding-system-alist 'file tonemml--file-name-regexp #'tonemml--coding-system)

;;;###autoload
(defun tonemml-mode-maybe ()
  "Start `tonemml-mode' for a tune, or the mode Emacs would choose otherwise."
  (interactive)
  (if (tonemml-tune-text-p
       (buffer-substring-no-properties (point-min) (min (point-max) 16384)))
      (tonemml-mode)
    (let ((auto-mode-alist (rassq-delete-all 'tonemml-mode-maybe
                                             (copy-sequence auto-mode-alist))))
      (set-auto-mode t))))

;;;; Highlighting

(defconst tonemml--length "[0-9]*\\.\\{0,2\\}\\(?:[_^&][0-9]+\\.\\{0,2\\}\\)*"
  "A length: a number, up to two dots, and tied parts.")

(defvar tonemml-font-lock-keywords
  `(("^[;'*].*" . font-lock-comment-face)
    (,(concat "\\([a-gA-G][#+-]?\\)\\(" tonemml--length "\\)")
     (1 font-lock-variable-name-face) (2 font-lock-constant-face))
    (,(concat "\\([rR]\\)\\(" tonemml--length "\\)")
     (1 font-lock-builtin-face) (2 font-lock-constant-face))
    (,(concat "\\([lL]\\)\\(" tonemml--length "\\)")
     (1 font-lock-type-face) (2 font-lock-constant-face))
    ("\\([tT]\\)\\([0-9]*\\)" (1 font-lock-keyword-face) (2 font-lock-constant-face))
    ("\\([oO]\\)\\([0-9]*\\)\\|[<>]" . font-lock-preprocessor-face)
    ("\\([xX]\\)\\([0-9]*\\)" (1 font-lock-builtin-face) (2 font-lock-constant-face))
    ("[^ \n]" . font-lock-warning-face))
  "The commands of a tune; anything else outside a comment is refused.")

(defvar tonemml-mode-syntax-table
  (let ((table (make-syntax-table)))
    (dolist (char '(?# ?+ ?- ?. ?_ ?^ ?& ?< ?> ?\' ?\" ?\; ?*))
      (modify-syntax-entry char "." table))
    table)
  "Comments are whole lines and are found by `tonemml-font-lock-keywords'.")

;;;; compile

(defconst tonemml-compilation-regexp
  '(tonemml
    "^\\([^\n]+?\\):\\(?:\\([0-9]+\\):\\([0-9]+\\):\\)? \\(?:error\\|\\(warning\\)\\|\\(note\\)\\): "
    1 2 3 (4 . 5))
  "The lines of tonekit, for `compilation-error-regexp-alist-alist'.
FILE:LINE:COL: error: TEXT [error N] for an MML tune, its warnings and
notes, and FILE: error: TEXT for an SND file or one that cannot be read.")

;; Once compile is loaded: loading this mode need not load it.
(with-eval-after-load 'compile
  (add-to-list 'compilation-error-regexp-alist-alist tonemml-compilation-regexp)
  (add-to-list 'compilation-error-regexp-alist 'tonemml))

;;;; Comments

;; A comment is a whole line whose first byte is `;', `\'' or `*': a
;; comment after a command, or after a space, is refused.

(defun tonemml-comment-region (beg end &optional arg)
  "Comment out each line from BEG to END with `; ' at its first byte.
With a negative ARG, uncomment them instead."
  (if (and arg (< (prefix-numeric-value arg) 0))
      (tonemml-uncomment-region beg end)
    (save-excursion
      (goto-char beg)
      (beginning-of-line)
      (let ((end (copy-marker end)))
        (while (< (point) end)
          (insert comment-start)
          (forward-line 1))
        (set-marker end nil)))))

(defun tonemml-uncomment-region (beg end &optional _arg)
  "Remove the comment mark and one space from each line from BEG to END."
  (save-excursion
    (goto-char beg)
    (beginning-of-line)
    (let ((end (copy-marker end)))
      (while (< (point) end)
        (when (looking-at "[;'*] ?")
          (replace-match ""))
        (forward-line 1))
      (set-marker end nil))))

(defun tonemml-insert-comment-line ()
  "Open a comment line above the current line, for \[comment-dwim]."
  (beginning-of-line)
  (insert comment-start "\n")
  (backward-char))

;;;; The mode

;;;###autoload
(define-derived-mode tonemml-mode prog-mode "Tune"
  "Major mode for tunes of tonewright, CP932 text with CR LF line ends.
\\[compile] runs `tonekit check' on the file; `eglot' starts `tonekit lsp'."
  :syntax-table tonemml-mode-syntax-table
  (setq-local font-lock-defaults '(tonemml-font-lock-keywords t t))
  (setq-local comment-start "; ")
  (setq-local comment-start-skip "^[;'*]+ *")
  (setq-local comment-end "")
  (setq-local comment-region-function #'tonemml-comment-region)
  (setq-local uncomment-region-function #'tonemml-uncomment-region)
  (setq-local comment-insert-comment-function #'tonemml-insert-comment-line)
  ;; tonewright refuses a tab.
  (setq-local indent-tabs-mode nil)
  (unless (eq (coding-system-base buffer-file-coding-system) 'japanese-cp932)
    ;; Written back as tonewright reads it; the buffer shows as modified
    ;; when that changes the file (a tune in UTF-8, lines ending in LF).
    (set-buffer-file-coding-system 'cp932-dos nil
                                   (not (string-match-p "[^\0-\177]"
                                                        (buffer-string)))))
  (unless (eq (coding-system-eol-type buffer-file-coding-system) 1)
    (set-buffer-file-coding-system
     (coding-system-change-eol-conversion buffer-file-coding-system 'dos)))
  ;; A file that ends with 0x1A (toneback writes one, tonewright does not
  ;; read it) gets no line end after it.
  (setq-local require-final-newline
              (and (not (eq (char-before (point-max)) ?\C-z))
                   mode-require-final-newline))
  (when buffer-file-name
    (setq-local compile-command
                (concat tonemml-tonekit-program " check "
                        (shell-quote-argument
                         (file-name-nondirectory buffer-file-name))))))

;;;###autoload
(add-to-list 'auto-mode-alist (cons tonemml--file-name-regexp 'tonemml-mode-maybe))

;;;; Eglot

(defun tonemml-eglot-contact (&optional _interactive)
  "Return the language server's command for Eglot: `tonekit lsp'."
  (list tonemml-tonekit-program "lsp"))

(with-eval-after-load 'eglot
  (defvar eglot-server-programs)
  (add-to-list 'eglot-server-programs '(tonemml-mode . tonemml-eglot-contact)))

(provide 'tonemml-mode)

;;; tonemml-mode.el ends here
