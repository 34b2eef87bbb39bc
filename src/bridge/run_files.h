// Files and folders of this run's own, named after the run so that a later
// run can tell a live run's from a dead one's, and removed however the run
// ends: at exit, and at SIGTERM, SIGINT, SIGHUP or SIGQUIT. The programs it
// started and still waits for are ended first.
#pragma once

#include <sys/types.h>

#include <string>
#include <string_view>

namespace quirandelle {

// "PID.START": this process's number and when it started (in clock ticks
// after boot), which together name a run, since numbers are used again.
std::string RunOwner();

// False once the run that `owner` ("PID.START") names has ended; true while
// it goes on, and for anything that does not read as an owner.
bool RunIsAlive(std::string_view owner);

// Removes `path` (a file, or a folder of files) if the run ends before
// ForgetAtExit is called with the slot returned; -1 when there is no slot
// left, or the path is too long for one.
int RemoveAtExit(const std::string& path);
void ForgetAtExit(int slot);

// Ends the process group `group` (SIGKILL) and waits for its leader if the
// run ends before ForgetGroupAtExit is called with the slot returned; -1
// when there is no slot left.
int EndGroupAtExit(pid_t group);
void ForgetGroupAtExit(int slot);

// Removes a file or a folder of files with system calls only (safe in a
// signal handler).
void RemoveFileOrFlatFolder(const char* path);

}  // namespace quirandelle
