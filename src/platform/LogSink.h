#pragma once
// Where the runtime's layers send lines for people reading what a run did. The diagnostic log
// (services/Log.h) is the one implementation; the preferences store and the sound output, which
// sit under the services, write to it through this interface.
#include <string>

namespace platform {

class LogSink {
public:
    /// Records one line of text.
    virtual void line(const std::string& text) = 0;
    /// Records a runtime misuse or trouble message.
    virtual void warn(const std::string& text) = 0;
    /// Records a line kept for whoever reads the log afterwards (which level opened, from which
    /// stored theme): it goes where line() goes, except the terminal a player may be watching.
    virtual void detail(const std::string& text) { line(text); }

protected:
    ~LogSink() = default;
};

}  // namespace platform
