/*
 * Turns timeline JSON into a Timeline of tracks with sorted clips or markers. LoadAsset reads and
 * parses the file and passes the document to FromJson, which reads each track and leaves the clips
 * to readClip. A Where travels along with the file and the JSON path, so a failure can name the
 * exact spot. The latest clip end or marker time is gathered on the way and then checks, or
 * supplies, the timeline's duration.
 */
#include "engine/anim/Timeline.h"

#include <algorithm>

#include "engine/anim/AnimJson.h"
#include "engine/core/World.h"

namespace eng {

namespace {
using namespace animjson;

// Matches the exact lower-case words. No return follows the last line, so this relies on fail
// never returning, as readPost does.
TimelineTrackKind readKind(const std::string& s, const Where& w) {
    if (s == "activation") return TimelineTrackKind::Activation;
    if (s == "animation") return TimelineTrackKind::Animation;
    if (s == "audio") return TimelineTrackKind::Audio;
    if (s == "signal") return TimelineTrackKind::Signal;
    w.fail("unknown track type '" + s + "' (activation, animation, audio or signal)");
}

TimelinePostPlayback readPost(const std::string& s, const Where& w) {
    if (s == "leave") return TimelinePostPlayback::LeaveAsIs;
    if (s == "active") return TimelinePostPlayback::Active;
    if (s == "inactive") return TimelinePostPlayback::Inactive;
    if (s == "revert") return TimelinePostPlayback::Revert;
    w.fail("unknown post-playback '" + s + "' (leave, active, inactive or revert)");
}

TimelineClip readClip(const json& c, const Where& w, TimelineTrackKind kind, const std::string& file, World* world) {
    // The accepted keys depend on the kind, so this runs before any field is read. Signal tracks
    // hold markers and do not come through here.
    switch (kind) {
        case TimelineTrackKind::Activation: Object(c, w, {"start", "end", "duration"}); break;
        case TimelineTrackKind::Animation:
            Object(c, w, {"start", "end", "duration", "clip", "speed", "clipIn", "loop"});
            break;
        case TimelineTrackKind::Audio: Object(c, w, {"start", "end", "duration", "clip", "volume", "loop"}); break;
        case TimelineTrackKind::Signal: break;
    }
    TimelineClip out;
    out.start = Number(Required(c, "start", w), w.at("start"));
    if (out.start < 0) w.at("start").fail("a clip starts at >= 0 seconds");
    if (c.contains("end") && c.contains("duration")) w.fail("give \"end\" or \"duration\", not both");
    // Natural length of the clip in timeline seconds; -1 means none is known and the file has to
    // give an end.
    double length = -1;
    if (kind == TimelineTrackKind::Animation) {
        out.animation = ReadClipReference(Required(c, "clip", w), world, file, w.at("clip").path, "clip");
        out.speed = OptNumber(c, "speed", 1, w);
        // Must be positive because the default length below divides by it.
        if (out.speed <= 0) w.at("speed").fail("a timeline clip's speed is > 0");
        out.clipIn = OptNumber(c, "clipIn", 0, w);
        if (out.clipIn < 0) w.at("clipIn").fail("clipIn is >= 0 seconds");
        // Without a "loop" key the clip's own wrap mode decides.
        out.loop = OptBool(c, "loop", out.animation->wrapMode == ClipWrapMode::Loop, w);
        // One pass through what is left after clipIn: a 6 s clip with clipIn 2 and speed 2 lasts 2
        // s. If clipIn reaches the clip's end nothing is left, and "end" or "duration" becomes
        // required.
        if (out.animation->length > out.clipIn) length = (out.animation->length - out.clipIn) / out.speed;
    } else if (kind == TimelineTrackKind::Audio) {
        out.audio = Text(Required(c, "clip", w), w.at("clip"));
        if (out.audio.empty()) w.at("clip").fail("an audio clip needs a sound file path");
        out.volume = OptNumber(c, "volume", 1, w);
        if (out.volume < 0) w.at("volume").fail("volume is >= 0");
        out.loop = OptBool(c, "loop", false, w);
    }
    if (c.contains("end")) {
        out.end = Number(c["end"], w.at("end"));
    } else if (c.contains("duration")) {
        out.end = out.start + Number(c["duration"], w.at("duration"));
    } else if (length > 0) {
        out.end = out.start + length;
    } else {
        // Audio and activation clips get here when neither key is given, as no length is worked
        // out for them.
        w.fail("missing \"end\" or \"duration\"");
    }
    // Checked after all the ways to set the end, so a zero or negative "duration" is refused here
    // too.
    if (out.end <= out.start) w.fail("a clip ends after it starts");
    return out;
}
}  // namespace

int Timeline::FindTrack(const std::string& name) const {
    for (size_t i = 0; i < tracks.size(); ++i)
        if (tracks[i].name == name) return int(i);
    return -1;
}

std::shared_ptr<Timeline> Timeline::FromJson(const json& doc, const std::string& file, World* world) {
    Where w{file, ""};
    Object(doc, w, {"version", "duration", "tracks"});
    CheckVersion(doc, w);
    auto tl = std::make_shared<Timeline>();
    const json& tracks = Required(doc, "tracks", w);
    Where tw = w.at("tracks");
    Array(tracks, tw);
    // Latest clip end or marker time over all tracks, muted ones included.
    double last = 0;
    for (size_t ti = 0; ti < tracks.size(); ++ti) {
        const json& t = tracks[ti];
        Where at = tw.at(ti);
        // The allowed keys depend on the track type, so the object check has to come before "type"
        // can be read.
        if (!t.is_object()) at.fail("expected an object");
        TimelineTrack track;
        track.kind = readKind(Text(Required(t, "type", at), at.at("type")), at.at("type"));
        if (track.kind == TimelineTrackKind::Signal)
            Object(t, at, {"type", "name", "path", "muted", "fireOnJump", "markers"});
        else if (track.kind == TimelineTrackKind::Activation)
            Object(t, at, {"type", "name", "path", "muted", "postPlayback", "clips"});
        else
            Object(t, at, {"type", "name", "path", "muted", "clips"});
        track.name = OptText(t, "name", "track " + std::to_string(ti), at);
        // Runs before the track is added, so it is not compared with itself. Default names count
        // as well: an unnamed track at index 1 clashes with an earlier one explicitly named "track
        // 1".
        if (tl->FindTrack(track.name) >= 0) at.at("name").fail("a second track named '" + track.name + "'");
        track.path = OptText(t, "path", "", at);
        track.muted = OptBool(t, "muted", false, at);
        if (t.contains("postPlayback"))
            track.postPlayback = readPost(Text(t["postPlayback"], at.at("postPlayback")), at.at("postPlayback"));
        if (track.kind == TimelineTrackKind::Signal) {
            // The track's value is only the default for its markers; a marker's own "fireOnJump"
            // overrides it.
            bool trackJump = OptBool(t, "fireOnJump", false, at);
            const json& markers = Required(t, "markers", at);
            Where mw = at.at("markers");
            Array(markers, mw);
            for (size_t mi = 0; mi < markers.size(); ++mi) {
                const json& m = markers[mi];
                Where ma = mw.at(mi);
                Object(m, ma, {"time", "method", "component", "arg", "fireOnJump"});
                TimelineMarker mk;
                mk.time = Number(Required(m, "time", ma), ma.at("time"));
                if (mk.time < 0) ma.at("time").fail("a marker's time is >= 0 seconds");
                mk.method = Text(Required(m, "method", ma), ma.at("method"));
                mk.component = OptText(m, "component", "", ma);
                CheckMethod(mk.component, mk.method, ma);
                if (m.contains("arg")) mk.arg = Argument(m["arg"], ma.at("arg"));
                mk.fireOnJump = OptBool(m, "fireOnJump", trackJump, ma);
                last = std::max(last, mk.time);
                track.markers.push_back(std::move(mk));
            }
            // The file may list markers in any order. A stable sort keeps those with equal times
            // in file order.
            std::stable_sort(track.markers.begin(), track.markers.end(),
                             [](const TimelineMarker& a, const TimelineMarker& b) { return a.time < b.time; });
        } else {
            const json& clips = Required(t, "clips", at);
            Where cw = at.at("clips");
            Array(clips, cw);
            for (size_t ci = 0; ci < clips.size(); ++ci) {
                track.clips.push_back(readClip(clips[ci], cw.at(ci), track.kind, file, world));
                // Uses the clip just read, so it has to come before the sort. Ends are compared
                // because the clip that starts last need not end last.
                last = std::max(last, track.clips.back().end);
            }
            std::stable_sort(track.clips.begin(), track.clips.end(),
                             [](const TimelineClip& a, const TimelineClip& b) { return a.start < b.start; });
        }
        tl->tracks.push_back(std::move(track));
    }
    if (doc.contains("duration")) {
        tl->duration = Number(doc["duration"], w.at("duration"));
        if (tl->duration <= 0) w.at("duration").fail("a timeline's duration is > 0 seconds");
        // A duration may be longer than the content but not shorter: with a last end of 4, a
        // duration of 5 leaves an empty second and 3 is refused.
        if (last > tl->duration)
            w.at("duration").fail("a clip or marker lies beyond the duration (" + std::to_string(last) + " s)");
    } else {
        // A lone marker at time 0 leaves last at 0, which would give a timeline of no length.
        if (last <= 0) w.fail("a timeline without clips or markers after 0 needs a \"duration\"");
        tl->duration = last;
    }
    return tl;
}

std::shared_ptr<Timeline> Timeline::LoadAsset(const AssetRequest& rq) {
    json doc = ParseJsonText(ReadTextFile(rq.fullPath, rq.path), rq.path);
    // The request's path, not its fullPath, is what error positions and clip references get as the
    // file name.
    return FromJson(doc, rq.path, rq.world);
}

}  // namespace eng
