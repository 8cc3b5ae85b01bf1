#pragma once
// StandInControl: the switches that make a desktop stand-in fail, decline or answer slowly.

namespace lb {

/// How a desktop stand-in answers, so that callers' failure paths can be tested. Read from the
/// stand-in's section of sdk.json ("fail", "decline", "slowSeconds") and set by tests.
struct StandInControl {
    /// Requests fail (an error answer, a failure status, a failed load).
    bool fail = false;
    /// Requests are declined (the user cancels, no fill, a negative answer).
    bool decline = false;
    /// Extra seconds of real time before each asynchronous answer (a file's value is read as
    /// 0 to a day).
    double slowSeconds = 0;
};

}  // namespace lb
