;;; emacs_test.el --- Emacs's ispell and flyspell driving dictool as their spelling program.
;; Run by ispell_emacs_test.sh: emacs -Q --batch -l emacs_test.el, with VB_DICTOOL (the tool),
;; VB_LIST (the main list) and VB_PERSONAL (the personal list, made by the test) set.
(require 'ispell)
(require 'flyspell)
(require 'seq)

(setq ispell-program-name (getenv "VB_DICTOOL")
      ispell-local-dictionary-alist
      `(("verbarium" "[[:alpha:]]" "[^[:alpha:]]" "['-]" nil ("-d" ,(getenv "VB_LIST")) nil utf-8))
      ispell-dictionary "verbarium"
      ispell-personal-dictionary (getenv "VB_PERSONAL")
      ispell-silently-savep t)
;; As ispell-word does first: a first call of the program starts its settings afresh.
(ispell-set-spellchecker-params)

(defvar vb-failures 0)
(defun vb-expect (what got want)
  (if (equal got want)
      (message "ok: %s" what)
    (setq vb-failures (1+ vb-failures))
    (message "FAIL: %s: got %S, want %S" what got want)))

(defun vb-word-correct-p (word)
  (with-temp-buffer
    (insert word)
    (ispell-accept-buffer-local-defs)
    (ispell-correct-p)))

(defun vb-flyspell-marks (text)
  "The words flyspell-buffer marks in TEXT, in text order."
  (with-temp-buffer
    (insert text)
    (flyspell-mode 1)
    (flyspell-buffer)
    (mapcar (lambda (o) (buffer-substring-no-properties (overlay-start o) (overlay-end o)))
            (sort (seq-filter #'flyspell-overlay-p (overlays-in (point-min) (point-max)))
                  (lambda (a b) (< (overlay-start a) (overlay-start b)))))))

;; The program is taken for an ispell new enough for the pipe.
(vb-expect "the version check" (progn (ispell-check-version) t) t)

(vb-expect "a listed word is accepted" (vb-word-correct-p "молоко") t)
(vb-expect "a capitalised listed word is accepted" (vb-word-correct-p "Молоко") t)
(vb-expect "a misspelling is refused" (vb-word-correct-p "малоко") nil)

(let ((poss (with-temp-buffer (ispell-accept-buffer-local-defs) (ispell--run-on-word "малоко"))))
  (vb-expect "the misspelling comes back as itself" (car-safe poss) "малоко")
  (vb-expect "the intended word among the first three answers"
             (and (member "молоко" (seq-take (nth 2 poss) 3)) t) t))

;; "Insert into the personal dictionary", as ispell's command loop does it, then saved.
(ispell-accept-buffer-local-defs)
(ispell-send-string "*зябль\n")
(setq ispell-pdict-modified-p '(t))
(ispell-pdict-save t)
(vb-expect "a word added with * is accepted at once" (vb-word-correct-p "зябль") t)
(ispell-kill-ispell t)
(vb-expect "the saved word is in the personal list"
           (with-temp-buffer
             (call-process ispell-program-name nil t nil "dump" ispell-personal-dictionary)
             (buffer-string))
           "зябль\n")
(vb-expect "a new process accepts the saved word" (vb-word-correct-p "Зябль") t)

;; flyspell-buffer marks exactly the misspellings: word by word through the pipe for a short
;; text, and through -l for a long one.
(let ((text "Молоко и малоко, писмо из-за угла; зябль и Zzyx.\nМир, мирр, кот.\n")
      (want '("малоко" "писмо" "Zzyx" "мирр")))
  (vb-expect "flyspell-buffer, word by word" (vb-flyspell-marks text) want)
  (let ((flyspell-large-region 1))
    (vb-expect "flyspell-buffer of a long text (-l)" (vb-flyspell-marks text) want)))

(kill-emacs (if (= vb-failures 0) 0 1))
