#!/usr/bin/env bash
# A build configures again after a new commit, for the commit's time, whatever shape the checkout
# is in: one of the files it watches is rewritten by the commit. Each shape is a checkout made
# here, with one commit made in it once the watched files are read.
#
#   bash tests/test_commitwatch.sh CMAKE GIT
set -u
cmake=$1 git=$2
if ! command -v "$git" >/dev/null; then
    echo "SKIP: git is not installed (package git)"
    exit 77
fi
here=$(cd "$(dirname "${BASH_SOURCE[0]}")" && pwd)
scratch=$(mktemp -d "${TMPDIR:-/tmp}/dropline-commitwatch.XXXXXX")
trap 'rm -rf "$scratch"' EXIT
export GIT_CONFIG_NOSYSTEM=1 HOME=$scratch GIT_AUTHOR_NAME=Dropline GIT_AUTHOR_EMAIL=dropline@example.org
export GIT_COMMITTER_NAME=Dropline GIT_COMMITTER_EMAIL=dropline@example.org

commit() { "$git" -C "$1" commit -q --allow-empty -m "$2"; }

# Each shape makes the checkout to watch in "$scratch/<shape>/checkout", from an origin with a
# commit of its own.
clone() { "$git" clone -q "$origin" "$1"; }
worktree() { "$git" -C "$origin" worktree add -q -b fresh "$1"; }
no_reflogs() { "$git" clone -q -c core.logAllRefUpdates=false "$origin" "$1"; }
packed_refs() { clone "$1" && "$git" -C "$1" pack-refs --all && rm -rf "$1/.git/logs"; }
detached() { clone "$1" && "$git" -C "$1" checkout -q --detach; }

failures=0
for shape in clone worktree no_reflogs packed_refs detached; do
    origin="$scratch/$shape/origin"
    checkout="$scratch/$shape/checkout"
    "$git" init -q "$origin" && commit "$origin" first && "$shape" "$checkout" || {
        echo "FAIL: $shape: the checkout could not be made"
        failures=$((failures + 1))
        continue
    }
    mapfile -t watched < <("$cmake" -DGIT_EXECUTABLE="$git" -DSOURCE_DIR="$checkout" -P "$here/support/commitwatched.cmake" 2>&1)
    before=$(stat -c '%n %i %y' "${watched[@]}" 2>&1)
    commit "$checkout" second
    after=$(stat -c '%n %i %y' "${watched[@]}" 2>&1)
    if [ ${#watched[@]} -eq 0 ] || [ "$before" = "$after" ]; then
        echo "FAIL: $shape: a new commit rewrites none of the files watched: ${watched[*]:-none}"
        failures=$((failures + 1))
    else
        echo "PASS: $shape: a new commit rewrites one of ${watched[*]}"
    fi
done
[ "$failures" -eq 0 ]
