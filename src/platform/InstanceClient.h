#pragma once

#include <cstdint>
#include <string>

// The part of the single-instance hand-over that runs before the GUI: a
// second start's conversation with the running program over its Unix socket.
// Plain POSIX, so a second start never loads a window system and ends quickly.

enum THandOver { hoNoInstance, hoHandedOver, hoNoAnswer };

// Asks whoever listens at socketPath whether it is the running program (it
// answers key); if so hands it fileList (unless empty) and asks it to come to
// the front. hoNoInstance when nobody listens there or the answer is another;
// hoNoAnswer when the program did not answer within answerTimeoutMs or went
// away in the middle.
THandOver HandOverFiles(const std::string &socketPath, uint64_t key, const std::string &fileList,
                        int answerTimeoutMs);

// Makes folder (mode 0700) when it is missing. True only when it is a folder
// of this user that nobody else may write into, so what is handed over
// through it stays this user's.
bool IsPrivateFolder(const std::string &folder);
