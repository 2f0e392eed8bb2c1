/*
 * Holds the one log that Recorder writes to and tests read, and registers by name what Recorder
 * exposes to the engine; Runner is registered with no members.
 */
#include "TestComponents.h"

CallLog& Calls() {
    // Created on first use and kept for the whole run, so lines from an earlier test stay until
    // cleared.
    static CallLog log;
    return log;
}

ENG_REGISTER(Recorder) {
    r.field("label", &Recorder::label);
    r.field("counter", &Recorder::counter);
    r.field("speed", &Recorder::speed);
    r.field("other", &Recorder::other);
    r.field("peer", &Recorder::peer);
    r.field("numbers", &Recorder::numbers);
    r.field("limit", &Recorder::limit);
    r.field("onPing", &Recorder::onPing);
    r.method("Ping", &Recorder::Ping);
    r.method("Add", &Recorder::Add);
    r.method("Say", &Recorder::Say);
    r.method("RaisePing", &Recorder::RaisePing);
}
ENG_REGISTER(Runner) {}
