# Shared by the tests of the source checks: source it after setting `check` (the script under
# test). It makes a scratch folder `work`, a `failures` count and `expect`, which runs the
# check on a tree and compares its status and output.
work=$(mktemp -d)
trap 'rm -rf "$work"' EXIT
failures=0

expect() {  # name expected-status expected-text tree
    local name=$1 want=$2 text=$3 tree=$4 out status
    out=$("$check" "$tree" 2>&1)
    status=$?
    if [[ $status -ne $want ]] || ! grep -qF -- "$text" <<<"$out"; then
        echo "FAIL $name: status $status (wanted $want), output:"
        echo "$out" | head -20
        failures=$((failures + 1))
    else
        echo "ok   $name"
    fi
}
