# The end-to-end scripts' checks: each prints PASS or FAIL with what differed and counts the
# failures in failures. Source it from bash.

failures=0

expect() { # NAME EXPECTED ACTUAL
    if [ "$2" == "$3" ]; then
        echo "PASS $1"
    else
        echo "FAIL $1: expected \"$2\", got \"$3\""
        failures=$((failures + 1))
    fi
}
