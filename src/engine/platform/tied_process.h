#pragma once

#include <cstddef>
#include <functional>
#include <string>
#include <string_view>
#include <vector>

namespace korvath {

/// Starts `program` afresh with `arguments` (no shell reads them), hands it `input` on its
/// standard input, and waits for it to end. It cannot outlive this process, whatever ends this one:
/// the system tells it when its parent goes, and it sees its input close. Should this process be
/// told to stop meanwhile (terminate, interrupt, hang-up), it stops as the signal asks rather than
/// wait on. The exit status: 127 when the program could not be started, and -1 when the input is
/// longer than LongestTiedInput or the program did not exit. `program` must serve with
/// ServeTiedTask.
int RunTiedProcess(const std::string& program, const std::vector<std::string>& arguments,
                   std::string_view input);

/// The most input that a tied process takes: a program started by hand with a forged length ends
/// at once, rather than make room for it.
inline constexpr std::size_t LongestTiedInput = 1 << 20;

/// In the program that RunTiedProcess started: reads the input, and runs `task` on it in a child
/// that leads a process group of its own, so that whatever the task starts is in the group too.
/// The whole group is ended as soon as the process that started this one ends, or this one is
/// told to stop; and each process that the task forks, at any depth, ends with the one that forked
/// it, for when this one is killed outright. Input beyond the task's is read in blocks, and past a
/// cap only its end is watched for. Returns the status for main: 0 when the task returned true.
int ServeTiedTask(const std::function<bool(std::string_view input)>& task);

} // namespace korvath
