// Assets: files under the content folder (clips, controllers, meshes, pictures, prefabs),
// loaded once per path and shared. A scene field of type std::shared_ptr<T> (T derived from
// Asset) is written as the content-relative path.
//
// A type becomes loadable by giving it
//     static std::shared_ptr<T> LoadAsset(const AssetRequest&);  // throws ContentError
#pragma once

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <typeindex>

#include "engine/core/JsonText.h"
#include "engine/core/Reflect.h"

namespace eng {

class Asset {
public:
    virtual ~Asset() = default;
    std::string path;  // content-relative; empty for assets made in code
};

struct AssetRequest {
    World* world = nullptr;
    std::string path;      // content-relative
    std::string fullPath;  // on disk
};

class Assets {
public:
    explicit Assets(World& w) : world_(w) {}
    void setRoot(std::string contentDir) { root_ = std::move(contentDir); }
    const std::string& root() const { return root_; }
    std::string fullPath(const std::string& relative) const;

    template <class T>
    std::shared_ptr<T> Load(const std::string& path) {
        std::string key = std::string(typeid(T).name()) + "|" + path;
        auto it = cache_.find(key);
        if (it != cache_.end()) return std::static_pointer_cast<T>(it->second);
        AssetRequest rq{&world_, path, fullPath(path)};
        std::shared_ptr<T> a = T::LoadAsset(rq);
        a->path = path;
        cache_[key] = a;
        return a;
    }
    void Clear() { cache_.clear(); }

private:
    World& world_;
    std::string root_;
    std::map<std::string, std::shared_ptr<Asset>> cache_;
};

// The asset cache of the world a file is being read into.
Assets& AssetsFor(LoadContext& ctx);

template <class T>
struct Codec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>> {
    static void read(std::shared_ptr<T>& o, const json& j, LoadContext& ctx);
    static json write(const std::shared_ptr<T>& v, SaveContext&) {
        return v && !v->path.empty() ? json(v->path) : json();
    }
};

// Parses JSON with comments, within the limits of ParseJson; throws ContentError
// "<file>: line L, column C: bad JSON: ...".
json ParseJsonText(const std::string& text, const std::string& fileName);
// Reads a whole file; throws ContentError "<path>: cannot read (<reason>)", also for a folder, and
// for a file larger than maxBytes (checked before reading). progress, when given, hears the bytes
// read so far and the file's size (0 when it has none, as for a pipe).
std::string ReadTextFile(const std::string& fullPath, const std::string& shownName,
                         std::size_t maxBytes = kMaxJsonBytes,
                         const std::function<void(size_t done, size_t total)>& progress = {});

}  // namespace eng

namespace eng {
template <class T>
void Codec<std::shared_ptr<T>, std::enable_if_t<std::is_base_of_v<Asset, T>>>::read(std::shared_ptr<T>& o,
                                                                                    const json& j, LoadContext& ctx) {
    if (j.is_null()) { o.reset(); return; }
    if (!j.is_string()) ctx.fail("expected the path of an asset");
    try {
        o = AssetsFor(ctx).template Load<T>(j.get<std::string>());
    } catch (const ContentError& e) {
        ctx.fail(e.what());
    }
}
}  // namespace eng
