# The files of a git checkout that a new commit rewrites, wherever the checkout's state is kept:
# the reflog of HEAD, where reflogs are kept; the current branch's own ref, or, where the branch
# is only among the packed refs, the folder its own file will be made in; and HEAD itself, which
# a detached HEAD's commit and a switch of branch rewrite. A checkout without reflogs has only
# the branch's ref to show a commit.
function(dropline_files_a_commit_rewrites git source_dir result)
    set(files)
    execute_process(COMMAND ${git} symbolic-ref -q HEAD WORKING_DIRECTORY ${source_dir}
        OUTPUT_VARIABLE branch OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
    set(names HEAD logs/HEAD packed-refs ${branch})
    foreach(name IN LISTS names)
        execute_process(COMMAND ${git} rev-parse --path-format=absolute --git-path ${name}
            WORKING_DIRECTORY ${source_dir} OUTPUT_VARIABLE path OUTPUT_STRIP_TRAILING_WHITESPACE ERROR_QUIET)
        if(path AND EXISTS "${path}")
            list(APPEND files "${path}")
        elseif(path AND name STREQUAL branch)
            get_filename_component(folder "${path}" DIRECTORY)
            if(IS_DIRECTORY "${folder}")
                list(APPEND files "${folder}")
            endif()
        endif()
    endforeach()
    set(${result} ${files} PARENT_SCOPE)
endfunction()
