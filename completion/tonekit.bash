# bash completion for tonekit: its commands, each command's options, and
# files of the kinds the command reads, their extensions in any case, as the
# programs take them.

_tonekit() {
    local cur prev words cword
    _init_completion || return

    local commands="mml2snd snd2mml check info verify normalize play render watch lsp import"
    local command="" word
    for word in "${words[@]:1:cword-1}"; do
        case $word in
            mml2snd|snd2mml|check|info|verify|normalize|play|render|watch|lsp|import) command=$word; break ;;
        esac
    done

    case $prev in
        -o|--output-dir)
            [[ $command == render ]] && _filedir wav || _filedir -d
            return ;;
        --output)
            _filedir wav
            return ;;
        --stdin-name)
            _filedir "@([mM][mM][lL]|[sS][nN][dD])"
            return ;;
        --voice)
            COMPREPLY=($(compgen -W "highest lowest first" -- "$cur"))
            return ;;
        --transpose)
            COMPREPLY=($(compgen -W "auto -2 -1 0 1 2" -- "$cur"))
            return ;;
        --quantize)
            COMPREPLY=($(compgen -W "auto off 4 8 12 16 24 32 48 64 96" -- "$cur"))
            return ;;
        --channel)
            COMPREPLY=($(compgen -W "$(seq 1 16)" -- "$cur"))
            return ;;
        --track|--part)
            return ;;
    esac

    if [[ -z $command ]]; then
        if [[ $cur == -* ]]; then
            COMPREPLY=($(compgen -W "--help --version -h -V" -- "$cur"))
        else
            COMPREPLY=($(compgen -W "$commands" -- "$cur"))
        fi
        return
    fi

    local silence="-Wno-tempo-row -Wno-same-units -Wno-play-time -Wno-stream-full -Wno-lf-comment"
    local options extensions
    case $command in
        mml2snd)   options="--play --device -o --output-dir -q --quiet -w --no-warnings $silence --strict"; extensions="[mM][mM][lL]" ;;
        snd2mml)   options="--play --device -o --output-dir -f --force -q --quiet"; extensions="[sS][nN][dD]" ;;
        check)     options="-w --no-warnings $silence --strict -q --quiet --json --stdin-name"; extensions="@([mM][mM][lL]|[sS][nN][dD])" ;;
        info)      options="--json"; extensions="@([mM][mM][lL]|[sS][nN][dD])" ;;
        verify)    options="-q --quiet"; extensions="@([mM][mM][lL]|[sS][nN][dD])" ;;
        normalize) options="--check -q --quiet"; extensions="[mM][mM][lL]" ;;
        play)      options="--device"; extensions="@([mM][mM][lL]|[sS][nN][dD]|[mM][iI][dD])" ;;
        render)    options="--device -o --output -q --quiet"; extensions="@([mM][mM][lL]|[sS][nN][dD]|[mM][iI][dD])" ;;
        watch)     options="--play --device -w --no-warnings $silence"; extensions="[mM][mM][lL]" ;;
        lsp)       COMPREPLY=(); return ;;  # the editor starts it; it takes nothing
        import)    options="--list --track --channel --voice --transpose --quantize --part --convert -o --output-dir -f --force -q --quiet -w --no-warnings -Wno-octave-fold -Wno-tune-cut -Wno-short-notes -Wno-long-notes -Wno-midi-pattern -Wno-time-code --strict"; extensions="[mM][iI][dD]" ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options --help" -- "$cur"))
    else
        _filedir "$extensions"
    fi
} &&
    complete -F _tonekit tonekit
