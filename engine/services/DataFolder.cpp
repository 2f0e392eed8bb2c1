/*
 * Keeps the game's files in one folder and replaces a file by renaming a finished temporary over
 * it. PathOf checks each name and asks Path for the folder, which is chosen, created and cleared
 * of old temporaries on first use. A write, removal or move ends with a sync of the folder.
 * Failures are thrown as FileError, while Read and Remove report a missing file through their
 * result. The chosen folder and the hook are globals without a lock.
 */
#include "engine/services/DataFolder.h"

#include <cerrno>
#include <cstdlib>
#include <cstring>
#include <ctime>
#include <dirent.h>
#include <fcntl.h>
#include <memory>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/app/Runner.h"
#include "engine/core/Log.h"
#include "engine/core/Project.h"
#include "engine/core/Trace.h"
#include "engine/core/World.h"

namespace eng::DataFolder {
namespace {

// Set by SetPath and wins over the other choices; empty means none was pinned.
std::string pinned;
std::string created;  // the last folder made or checked, so each write does not stat again
// Called by replace with the temporary's path, after it is closed and before the rename. If it
// throws, the temporary is removed and the target stays as it was.
std::function<void(const std::string&)> beforeRename;

std::string errnoText(int e) { return std::strerror(e); }

// Closes a descriptor on every path out.
struct Fd {
    int fd = -1;
    explicit Fd(int f) : fd(f) {}
    Fd(const Fd&) = delete;
    Fd& operator=(const Fd&) = delete;
    ~Fd() { if (fd >= 0) ::close(fd); }
    // Hands the descriptor over, so the destructor no longer closes it.
    int release() { int f = fd; fd = -1; return f; }
};

// The order is the pinned folder, the launch option, XDG_DATA_HOME, then HOME. With the id "demo"
// and HOME=/home/u the result is /home/u/.local/share/demo.
std::string chosenFolder() {
    if (!pinned.empty()) return pinned;
    const std::string& opt = CurrentLaunchOptions().dataDir;
    if (!opt.empty()) return opt;
    World* w = World::currentOrNull();
    std::string id = w ? w->project().gameId : Project{}.gameId;
    // The id becomes part of the path, so it must pass the same test as a file name.
    if (!IsPlainFileName(id)) throw FileError("the game id '" + id + "' cannot name a data folder");
    // The XDG rules say a relative value is to be ignored.
    if (const char* x = std::getenv("XDG_DATA_HOME"); x && x[0] == '/') return std::string(x) + "/" + id;
    const char* home = std::getenv("HOME");
    if (!home || home[0] != '/') throw FileError("no data folder: HOME is not set; pass --data-dir");
    return std::string(home) + "/.local/share/" + id;
}

// Makes each missing parent in turn: for "/a/b" it tries "/a", then "/a/b". Starting at 1 skips
// the empty part before a leading slash. A folder that already exists keeps its permissions.
void makeFolders(const std::string& dir) {
    struct stat st{};
    if (::stat(dir.c_str(), &st) == 0) {
        if (!S_ISDIR(st.st_mode)) throw FileError("the data folder " + dir + " is not a folder");
        return;
    }
    for (size_t i = 1; i <= dir.size(); ++i) {
        if (i != dir.size() && dir[i] != '/') continue;
        std::string part = dir.substr(0, i);
        if (::mkdir(part.c_str(), 0700) == 0) {
            // mkdir's mode passes through the umask; the folder must end up owner-only either way.
            ::chmod(part.c_str(), 0700);
        } else if (errno != EEXIST) {
            throw FileError("cannot create the data folder " + part + ": " + errnoText(errno));
        }
    }
    // EEXIST was accepted above, but what exists may be a file, so the result is checked once
    // more.
    if (::stat(dir.c_str(), &st) != 0 || !S_ISDIR(st.st_mode))
        throw FileError("cannot create the data folder " + dir);
}

// A write cut short by a crash leaves its temporary file behind; once the folder is first used
// in a run, old ones are removed (recent ones may belong to another running copy of the game).
void removeStaleTemporaries(const std::string& dir) {
    constexpr long kStaleSeconds = 60;
    DIR* d = ::opendir(dir.c_str());
    // Clearing up is optional, so a folder that cannot be listed is no error.
    if (!d) return;
    std::unique_ptr<DIR, int (*)(DIR*)> keep(d, ::closedir);
    time_t now = ::time(nullptr);
    while (dirent* e = ::readdir(d)) {
        std::string_view n = e->d_name;
        auto at = n.rfind(".tmp-");
        // ".tmp-" plus the six characters mkostemp fills in make 11. In ".save.tmp-Ab12Cd" the
        // marker is at 5 and the size is 16, so it matches.
        if (n.size() < 2 || n[0] != '.' || at == std::string_view::npos || n.size() != at + 11) continue;
        std::string path = dir + "/" + std::string(n);
        struct stat st{};
        // lstat does not follow symbolic links, so a link is never taken for a temporary.
        if (::lstat(path.c_str(), &st) == 0 && S_ISREG(st.st_mode) && now - st.st_mtime > kStaleSeconds) {
            if (::unlink(path.c_str()) == 0) Log::Info("data folder: removed ", path, ", left by an interrupted write");
        }
    }
}

// write may take fewer bytes than asked for, so the loop goes on from where it stopped. A call
// interrupted by a signal is repeated.
void writeAll(int fd, std::string_view bytes, const std::string& what) {
    const char* p = bytes.data();
    size_t left = bytes.size();
    while (left > 0) {
        ssize_t n = ::write(fd, p, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileError("cannot write " + what + ": " + errnoText(errno));
        }
        p += n;
        left -= static_cast<size_t>(n);
    }
}

// A rename or removal changes the folder's entries, which are sure to be on disk only after the
// folder itself is synced.
void syncFolder(const std::string& dir) {
    Fd d(::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC));
    if (d.fd < 0 || ::fsync(d.fd) != 0)
        throw FileError("cannot sync the folder " + dir + ": " + errnoText(errno));
}

}  // namespace

std::string Path() {
    std::string dir = chosenFolder();
    while (dir.size() > 1 && dir.back() == '/') dir.pop_back();
    // created is set last: if makeFolders throws, the next call tries again.
    if (dir != created) {
        makeFolders(dir);
        removeStaleTemporaries(dir);
        created = dir;
    }
    return dir;
}

// Touches nothing on disk. Clearing created makes the next Path check the folder again, even if it
// is the same one.
void SetPath(const std::string& dir) {
    pinned = dir;
    created.clear();
}

// ".." is refused anywhere in the name, so "a..b" fails too, while a single leading dot is
// allowed.
bool IsPlainFileName(std::string_view name) {
    if (name.empty() || name == "." || name == "..") return false;
    for (char c : name)
        if (c == '/' || c == '\0' || c == '\\') return false;
    return name.find("..") == std::string_view::npos;
}

void CheckFileName(std::string_view name) {
    if (IsPlainFileName(name)) return;
    std::string shown;
    // A NUL is spelled out, since it would end the message early when read as a C string.
    for (char c : name) shown += c == '\0' ? std::string("\\0") : std::string(1, c);
    throw FileError("'" + shown + "' is not a plain file name (no '/', '\\', \"..\" or NUL allowed)");
}

std::string PathOf(std::string_view name) {
    // Checked before Path, so a bad name throws before any folder is made.
    CheckFileName(name);
    return Path() + "/" + std::string(name);
}

// False for a folder as well as for a missing file. Through PathOf it may create the data folder,
// and it throws on a bad name.
bool Exists(std::string_view name) {
    struct stat st{};
    return ::stat(PathOf(name).c_str(), &st) == 0 && S_ISREG(st.st_mode);
}

// Only a missing file gives nullopt; an empty one gives an empty string. A file of exactly
// maxBytes is accepted.
std::optional<std::string> Read(std::string_view name, std::size_t maxBytes) {
    std::string path = PathOf(name);
    Fd f(::open(path.c_str(), O_RDONLY | O_CLOEXEC));
    if (f.fd < 0) {
        if (errno == ENOENT) return std::nullopt;
        throw FileError("cannot open " + path + ": " + errnoText(errno));
    }
    struct stat st{};
    // Examines the open descriptor and not the path, so the check concerns the very file that is
    // read.
    if (::fstat(f.fd, &st) != 0 || !S_ISREG(st.st_mode)) throw FileError(path + " is not a regular file");
    auto tooLarge = [&](const std::string& size) {
        return FileTooLarge(path + " is " + size + " bytes, more than the " + std::to_string(maxBytes) +
                            " it may have");
    };
    if (static_cast<std::uintmax_t>(st.st_size) > maxBytes) throw tooLarge(std::to_string(st.st_size));
    std::string out;
    out.reserve(static_cast<size_t>(st.st_size));
    char buf[16384];
    for (;;) {
        ssize_t n = ::read(f.fd, buf, sizeof buf);
        if (n < 0) {
            if (errno == EINTR) continue;
            throw FileError("cannot read " + path + ": " + errnoText(errno));
        }
        if (n == 0) break;
        out.append(buf, static_cast<size_t>(n));
        if (out.size() > maxBytes) throw tooLarge("over " + std::to_string(maxBytes));  // grew while read
    }
    return out;
}

namespace {
// Writes bytes to the temporary file made from the pattern temp and renames it over target;
// the temporary goes on any failure. The caller syncs the folder.
void replace(const std::string& target, std::string temp, std::string_view bytes) {
    // mkostemp writes the real name into temp, which is why temp is taken by value and used from
    // here on as the file's path.
    Fd f(::mkostemp(temp.data(), O_CLOEXEC));  // created with mode 0600
    if (f.fd < 0) throw FileError("cannot create a temporary file for " + target + ": " + errnoText(errno));
    try {
        writeAll(f.fd, bytes, temp);
        // The data must be on disk before the rename makes it the file; its times need not be.
        if (::fdatasync(f.fd) != 0) throw FileError("cannot sync " + temp + ": " + errnoText(errno));
        // release comes first so that Fd does not close the descriptor a second time; closing by
        // hand lets an error be reported.
        if (::close(f.release()) != 0) throw FileError("cannot close " + temp + ": " + errnoText(errno));
        if (beforeRename) beforeRename(temp);
        // rename swaps the file in one step: a reader finds the old content or the new, never a
        // part.
        if (::rename(temp.c_str(), target.c_str()) != 0)
            throw FileError("cannot replace " + target + ": " + errnoText(errno));
    } catch (...) {
        ::unlink(temp.c_str());
        // The rename is the last step that can fail, so the target still has its old content here.
        throw;
    }
}
}  // namespace

void WriteAtomic(std::string_view name, std::string_view bytes) {
    std::string dir = Path();
    std::string target = PathOf(name);
    struct stat st{};
    // Path does not look at the disk again for a folder it already knows, so one that has vanished
    // is noticed here.
    if (::stat(dir.c_str(), &st) != 0 && errno == ENOENT) {
        // The folder was removed while the game ran: make it again.
        created.clear();
        dir = Path();
    }
    // The temporary sits beside its target, since rename cannot cross file systems. The name has
    // the form removeStaleTemporaries looks for.
    replace(target, dir + "/." + std::string(name) + ".tmp-XXXXXX", bytes);
    syncFolder(dir);
    Trace::Record("file.write", {{"name", std::string(name)}, {"bytes", bytes.size()}});
}

// A missing file gives false; other failures throw.
bool Remove(std::string_view name) {
    std::string path = PathOf(name);
    if (::unlink(path.c_str()) == 0) {
        syncFolder(Path());
        return true;
    }
    if (errno == ENOENT) return false;
    throw FileError("cannot remove " + path + ": " + errnoText(errno));
}

// "save" with the suffix ".bad" becomes "save.bad", replacing a file already there. A missing
// source throws. The joined name must be plain as well.
std::string MoveAside(std::string_view name, std::string_view suffix) {
    if (suffix.empty()) throw FileError("moving " + std::string(name) + " aside needs a suffix");
    std::string to = std::string(name) + std::string(suffix);
    std::string from = PathOf(name);
    std::string toPath = PathOf(to);
    if (::rename(from.c_str(), toPath.c_str()) != 0)
        throw FileError("cannot move " + from + " aside to " + toPath + ": " + errnoText(errno));
    syncFolder(Path());
    return to;
}

void SetBeforeRenameHook(std::function<void(const std::string&)> hook) { beforeRename = std::move(hook); }

}  // namespace eng::DataFolder

namespace eng {

// Takes a path anywhere, without the plain-name check, and creates no folders. "out.txt" is
// written in ".", "/x" in "/" and "a/b" in "a"; "a/" has no name and is refused.
void WriteFileAtomic(const std::string& path, std::string_view bytes) {
    auto slash = path.find_last_of('/');
    std::string dir = slash == std::string::npos ? "." : (slash == 0 ? "/" : path.substr(0, slash));
    std::string name = slash == std::string::npos ? path : path.substr(slash + 1);
    if (name.empty()) throw FileError("cannot write '" + path + "': not a file name");
    DataFolder::replace(path, dir + "/." + name + ".tmp-XXXXXX", bytes);
    DataFolder::syncFolder(dir);
}

}  // namespace eng
