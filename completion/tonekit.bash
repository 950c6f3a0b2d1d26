# bash completion for tonekit: its commands, each command's options, and
# files of the kinds the command reads.

_tonekit() {
    local cur prev words cword
    _init_completion || return

    local commands="mml2snd snd2mml check info verify normalize play render watch"
    local command="" word
    for word in "${words[@]:1:cword-1}"; do
        case $word in
            mml2snd|snd2mml|check|info|verify|normalize|play|render|watch) command=$word; break ;;
        esac
    done

    case $prev in
        -o|--output-dir)
            [[ $command == render ]] && _filedir wav || _filedir -d
            return ;;
        --output)
            _filedir wav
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

    local options extensions
    case $command in
        mml2snd)   options="--play --device -o --output-dir -q --quiet -w --no-warnings"; extensions="@(mml|MML)" ;;
        snd2mml)   options="--play --device -o --output-dir -f --force -q --quiet"; extensions="@(snd|SND)" ;;
        check)     options="-w --no-warnings --strict -q --quiet"; extensions="@(mml|MML|snd|SND)" ;;
        info)      options="--json"; extensions="@(mml|MML|snd|SND)" ;;
        verify)    options="-q --quiet"; extensions="@(mml|MML|snd|SND)" ;;
        normalize) options="--check -q --quiet"; extensions="@(mml|MML)" ;;
        play)      options="--device"; extensions="@(mml|MML|snd|SND|mid|MID)" ;;
        render)    options="--device -o --output -q --quiet"; extensions="@(mml|MML|snd|SND|mid|MID)" ;;
        watch)     options="--play --device -w --no-warnings"; extensions="@(mml|MML)" ;;
    esac
    if [[ $cur == -* ]]; then
        COMPREPLY=($(compgen -W "$options --help" -- "$cur"))
    else
        _filedir "$extensions"
    fi
} &&
    complete -F _tonekit tonekit
