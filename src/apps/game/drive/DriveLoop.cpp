/*
 * Feeds lines from a stream to a DriveSession and writes one answer for each line it handles,
 * flushed so that a waiting peer sees it before the next read. Overlong lines are answered with an
 * error and skipped whole, which keeps answers in step with input. However the loop ends, the quit
 * event is sent once afterwards.
 */
#include "apps/game/drive/DriveLoop.h"

#include <istream>
#include <ostream>
#include <string>

#include "apps/game/drive/DriveSession.h"
#include "engine/core/Engine.h"
#include "engine/log/Log.h"
#include "engine/platform/QuitSignals.h"

namespace lb::drive {

namespace {

enum class LineRead { Line, TooLong, End };

// Reads one line of at most `limit` bytes; a longer one is skipped to its end.
LineRead ReadLine(std::istream& in, std::string& line, size_t limit) {
    line.clear();
    bool any = false;
    bool tooLong = false;
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n')
            return tooLong ? LineRead::TooLong : LineRead::Line;
        if (line.size() < limit)
            line.push_back(char(c));
        else
            tooLong = true;
    }
    // A last line without a newline still counts as a line; only a read that got no bytes is the
    // end.
    if (!any)
        return LineRead::End;
    return tooLong ? LineRead::TooLong : LineRead::Line;
}

}  // namespace

int RunDrive(Engine& engine, std::istream& in, std::ostream& out, bool realTime) {
    DriveSession session(engine);
    session.SetRealTimePacing(realTime);
    Log::Info("Drive: reading commands from standard input");
    std::string line;
    while (!session.finished()) {
        // The extra byte leaves room for a '\r' after a line of full length; Run strips it before
        // its own length test.
        const LineRead r = ReadLine(in, line, DriveSession::kMaxLine + 1);
        if (r == LineRead::End || QuitSignals::Received())
            break;
        if (r == LineRead::TooLong)
            out << Fail("line too long (over " + std::to_string(DriveSession::kMaxLine) + " bytes)")
                       .dump()
                << '\n';
        else
            out << session.Execute(line) << '\n';
        out.flush();
    }
    engine.SendQuit();
    return 0;
}

}  // namespace lb::drive
