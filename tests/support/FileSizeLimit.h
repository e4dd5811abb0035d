// SPDX-License-Identifier: GPL-3.0-or-later
#pragma once

#include <csignal>
#include <sys/resource.h>

namespace orendel {

// Lowers the file-size limit for the life of the object, so that a write
// fails with EFBIG the way it fails on a full disk. It works for root as
// well, unlike permission tricks. The process must ignore SIGXFSZ, as Orendel
// does from start-up, or the write ends it: Signal::Ignore does that for the
// life of the object, Signal::AsItIs tests the start-up's own setting.
class FileSizeLimit {
public:
    enum class Signal { Ignore, AsItIs };

    explicit FileSizeLimit(rlim_t bytes, Signal signal = Signal::Ignore) {
        getrlimit(RLIMIT_FSIZE, &m_saved);
        sigaction(SIGXFSZ, nullptr, &m_savedAction);
        if (signal == Signal::Ignore)
            std::signal(SIGXFSZ, SIG_IGN);
        rlimit limited = m_saved;
        limited.rlim_cur = bytes;
        setrlimit(RLIMIT_FSIZE, &limited);
    }
    ~FileSizeLimit() {
        setrlimit(RLIMIT_FSIZE, &m_saved);
        sigaction(SIGXFSZ, &m_savedAction, nullptr);
    }
    FileSizeLimit(const FileSizeLimit&) = delete;
    FileSizeLimit& operator=(const FileSizeLimit&) = delete;

private:
    rlimit m_saved{};
    struct sigaction m_savedAction {};
};

} // namespace orendel
