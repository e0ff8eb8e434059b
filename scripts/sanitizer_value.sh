# Sourced by the scripts that run sanitized programs.
# sanitizer_value TEXT: TEXT as one value in ASAN_OPTIONS or LSAN_OPTIONS. Their reader
# ends a bare value at a space, ',' or ':', and takes a value in quotes whole; it has no
# escape, so a text holding both kinds of quote cannot be given.
sanitizer_value() {
  case "$1" in
    *\"*\'*|*\'*\"*)
      echo "$0: the sanitizers cannot be given a path holding both kinds of quote: $1" >&2
      return 1
      ;;
    *\"*) printf "'%s'" "$1" ;;
    *) printf '"%s"' "$1" ;;
  esac
}
