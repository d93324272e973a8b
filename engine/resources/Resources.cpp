/*
 * Finds the assets folder, reads text and JSON from it, and runs a queue of asynchronous loads. A
 * load becomes a Request at the end of the queue; PumpOne takes the front request one asset at a
 * time, then completes it, so callbacks run in request order and only while someone pumps. Kinds
 * marked concurrent are loaded ahead by worker threads, and the pump merely collects their
 * results. All of this shares one Registry, which has no lock: registering, queueing and pumping
 * belong on the main thread.
 */
#include "engine/resources/Resources.h"

#include <algorithm>
#include <atomic>
#include <deque>
#include <fstream>
#include <future>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <set>
#include <sstream>
#include <system_error>
#include <thread>

#include "engine/base/Log.h"
#include "engine/resources/AssetPath.h"
#include "engine/resources/JsonDocumentBuilder.h"

namespace engine {

namespace fs = std::filesystem;

namespace {

struct PendingAsset {
    std::string name;
    std::string kind; // empty: by file extension
};

// What a loader made of one asset.
struct Loaded {
    bool ok = false;
    std::any asset;
};

// Assets of kinds whose loaders may run on other threads, loaded by a few workers as soon as they are
// asked for; Pump still delivers them in order, on the main thread.
struct Prefetch {
    // The three lists run in step: entry i of each belongs to the same asset. They are filled
    // before the first worker starts and keep their size afterwards, so the workers need no lock.
    std::vector<std::string> names;
    std::vector<Resources::Loader> loaders;
    std::vector<std::promise<Loaded>> results;
    std::atomic<std::size_t> next{0};
    void Work() {
        // The atomic counter gives each index to one worker only. With 3 names and 2 workers, one
        // may take 0 and 2 and the other 1; each then draws a number past the end and stops.
        for (std::size_t i = next++; i < names.size(); i = next++) {
            Loaded loaded;
            loaded.ok = loaders[i](names[i], loaded.asset);
            results[i].set_value(std::move(loaded));
        }
    }
};

// One call to LoadAsync or LoadLabelAsync, with its progress. Shared ownership lets PumpOne keep
// it alive through a callback even after it has left the queue.
struct Request {
    std::vector<PendingAsset> assets;
    std::vector<std::future<Loaded>> prefetched; // per asset; not valid: loaded when delivered
    std::vector<std::future<void>> workers;      // destroyed last: waits for them
    std::size_t next = 0;                        // the next asset to deliver; the completion comes when all are done
    // Starts true and only ever turns false: one failed asset or an unknown label makes the whole
    // request fail.
    bool ok = true;
    Resources::AssetCallback perAsset;
    Resources::CompletionCallback completion;
    std::shared_ptr<LoadHandle::State> state = std::make_shared<LoadHandle::State>();
};

// The state behind the static methods of Resources. The maps compare with std::less<> so that a
// string_view can be looked up without building a string.
struct Registry {
    fs::path root; // empty until first needed
    std::map<std::string, Resources::Loader, std::less<>> loaders;
    std::map<std::string, std::string, std::less<>> kindByExtension;
    std::set<std::string, std::less<>> concurrentKinds;
    bool catalogueRead = false;
    std::map<std::string, std::vector<std::string>, std::less<>> labels;
    std::deque<std::shared_ptr<Request>> queue;
};

// A path that cannot be determined is cleared and simply drops out of the search. The fallback is
// relative to the working directory and not empty, so Root keeps it and does not search or warn
// again.
fs::path FindDefaultRoot() {
    std::error_code ec;
    fs::path executableDir = fs::read_symlink("/proc/self/exe", ec).parent_path();
    if (ec) executableDir.clear();
    fs::path cwd = fs::current_path(ec);
    if (ec) cwd.clear();
    fs::path found = Resources::FindRoot(executableDir, cwd);
    if (!found.empty()) return found;
    Log::Warning("no assets folder found: not in the executable's share/kindling, beside it, nor in the working "
                 "directory");
    return "assets";
}

bool ReadCatalogue(Registry& reg) {
    // Set before anything can fail, so a missing or bad catalogue is not read and reported again
    // at every lookup.
    reg.catalogueRead = true;
    reg.labels.clear();
    fs::path file;
    if (!Resources::Resolve("labels.json", file)) return false;
    std::error_code ec;
    if (!fs::exists(file, ec)) return false; // no labels at all: every label is unknown
    nlohmann::json catalogue;
    if (!Resources::LoadJson("labels.json", catalogue)) return false;

    // A bad catalogue is refused whole, so a half-read one never hides assets silently.
    if (!catalogue.is_object()) {
        Log::Error("labels.json: must map each label to a list of asset names");
        return false;
    }
    // Collected aside and moved into the registry only once every entry has passed.
    std::map<std::string, std::vector<std::string>, std::less<>> labels;
    for (const auto& [label, names] : catalogue.items()) {
        if (!names.is_array()) {
            Log::Error("labels.json: label \"" + label + "\" must list asset names");
            return false;
        }
        // This creates the label even when its list is empty, so such a label is known and loading
        // it succeeds with no assets.
        auto& list = labels[label];
        for (std::size_t i = 0; i < names.size(); ++i) {
            if (!names[i].is_string()) {
                Log::Error("labels.json: label \"" + label + "\" entry " + std::to_string(i + 1) +
                           " is not an asset name");
                return false;
            }
            list.push_back(names[i].get<std::string>());
        }
    }
    reg.labels = std::move(labels);
    return true;
}

// Takes the registry as a parameter because Reg calls it while its static is still being
// initialised; calling Reg from here would enter that initialisation again.
void RegisterBuiltInLoaders(Registry& reg) {
    reg.loaders["text"] = [](const std::string& name, std::any& asset) {
        std::string text;
        if (!Resources::LoadText(name, text)) return false;
        asset = std::move(text);
        return true;
    };
    reg.loaders["json"] = [](const std::string& name, std::any& asset) {
        nlohmann::json json;
        if (!Resources::LoadJson(name, json)) return false;
        asset = std::move(json);
        return true;
    };
    // The keys carry the dot, as path::extension returns it, and must match in case: "a.TXT" does
    // not find ".txt".
    for (const char* ext : {".txt", ".tsv"}) reg.kindByExtension[ext] = "text";
    reg.kindByExtension[".json"] = "json";
}

Registry& Reg() {
    static Registry reg = [] {
        Registry r;
        RegisterBuiltInLoaders(r);
        return r;
    }();
    return reg;
}

// The asset's kind as asked for, else by its file extension; empty when neither says.
std::string KindOf(const Registry& reg, const PendingAsset& pending) {
    if (!pending.kind.empty()) return pending.kind;
    auto byExt = reg.kindByExtension.find(fs::path(pending.name).extension().string());
    return byExt == reg.kindByExtension.end() ? std::string() : byExt->second;
}

// Loads on the pumping thread. Kind and loader are looked up at delivery, so a loader registered
// after the request was queued is still found.
bool LoadOne(const PendingAsset& pending, std::any& asset) {
    Registry& reg = Reg();
    const std::string kind = KindOf(reg, pending);
    if (kind.empty()) {
        Log::Error("no asset kind for the file type of " + pending.name);
        return false;
    }
    auto loader = reg.loaders.find(kind);
    if (loader == reg.loaders.end()) {
        Log::Error("no loader for asset kind \"" + kind + "\" (asset " + pending.name + ")");
        return false;
    }
    return loader->second(pending.name, asset);
}

constexpr std::size_t kMaxWorkers = 4;

// Gives every asset a slot in prefetched, but a valid future only to those whose kind is
// concurrent and has a loader. PumpOne loads the others itself, and reports an unknown kind there,
// in its proper turn.
void StartPrefetch(Registry& reg, Request& request) {
    auto prefetch = std::make_shared<Prefetch>();
    request.prefetched.resize(request.assets.size());
    for (std::size_t i = 0; i < request.assets.size(); ++i) {
        const std::string kind = KindOf(reg, request.assets[i]);
        auto loader = reg.loaders.find(kind);
        if (!reg.concurrentKinds.contains(kind) || loader == reg.loaders.end()) continue;
        prefetch->names.push_back(request.assets[i].name);
        // A copy, so registering another loader for the kind later does not disturb the running
        // workers.
        prefetch->loaders.push_back(loader->second);
        // The list of promises may still grow and move them; the future stays tied to its promise,
        // as moving one keeps their shared state.
        request.prefetched[i] = prefetch->results.emplace_back().get_future();
    }
    if (prefetch->names.empty()) return;
    // The workers resolve names against the root; find it here, on the main thread, first.
    Resources::Root();
    // Three names on 8 hardware threads get 3 workers, ten names get 4. hardware_concurrency may
    // return 0 when it does not know, which counts as 1 here.
    const std::size_t workers = std::min({kMaxWorkers, prefetch->names.size(),
                                          static_cast<std::size_t>(std::max(1u, std::thread::hardware_concurrency()))});
    for (std::size_t w = 0; w < workers; ++w)
        request.workers.push_back(std::async(std::launch::async, [prefetch] { prefetch->Work(); }));
}

LoadHandle Enqueue(std::shared_ptr<Request> request) {
    // Taken first, because the request is moved into the queue below.
    LoadHandle handle(request->state);
    StartPrefetch(Reg(), *request);
    Reg().queue.push_back(std::move(request));
    return handle;
}

} // namespace

fs::path Resources::FindRoot(const fs::path& executableDir, const fs::path& workingDir) {
    // Each test has its own error code: a folder that is not there reports "not found", which must not end
    // the search.
    auto isFolder = [](const fs::path& dir) {
        std::error_code missing;
        return !dir.empty() && fs::is_directory(dir, missing);
    };
    // Installed: <prefix>/bin/kindling reads <prefix>/share/kindling.
    if (!executableDir.empty() && isFolder(executableDir.parent_path() / "share" / "kindling"))
        return executableDir.parent_path() / "share" / "kindling";
    // Looks in the executable's folder and up to two above it: from /a/b/c/d it tries assets in
    // /a/b/c/d, /a/b/c and /a/b. The root folder is its own parent, so the walk stops there.
    fs::path dir = executableDir;
    for (int up = 0; !dir.empty() && up < 3; ++up, dir = dir.parent_path()) {
        if (isFolder(dir / "assets")) return dir / "assets";
        if (dir == dir.root_path()) break;
    }
    if (!workingDir.empty() && isFolder(workingDir / "assets")) return workingDir / "assets";
    return {};
}

void Resources::SetRoot(const fs::path& root) {
    Registry& reg = Reg();
    reg.root = root;
    // The labels belong to the old folder; the next label lookup reads the catalogue of the new
    // one.
    reg.catalogueRead = false;
}

fs::path Resources::Root() {
    Registry& reg = Reg();
    // Searched for on first use and then kept until SetRoot or Reset.
    if (reg.root.empty()) reg.root = FindDefaultRoot();
    return reg.root;
}

bool Resources::Resolve(std::string_view name, fs::path& out) { return AssetPath::Resolve(Root(), name, out); }

// Leaves out as it was on any failure, since the text is moved there only at the end.
bool Resources::LoadText(std::string_view name, std::string& out) {
    fs::path file;
    if (!Resolve(name, file)) return false;
    std::error_code ec;
    if (!fs::is_regular_file(file, ec)) {
        Log::Error("asset not found: " + std::string(name) + " (" + file.string() + ")");
        return false;
    }
    // Returns false so that both size checks can log and leave in one statement.
    const auto tooLarge = [&](std::uintmax_t bytes) {
        Log::Error(std::string(name) + ": " + std::to_string(bytes) + " bytes, more than the " +
                   std::to_string(kMaxAssetBytes) + " one asset may have");
        return false;
    };
    // Asked before reading, so a huge file costs nothing; checked again after, as the file may have grown.
    if (const std::uintmax_t bytes = fs::file_size(file, ec); !ec && bytes > kMaxAssetBytes) return tooLarge(bytes);
    std::ifstream in(file, std::ios::binary);
    std::ostringstream text;
    if (in) text << in.rdbuf();
    // Tests the file and not the text stream: inserting an empty file's buffer sets the fail bit
    // on text alone, so an empty asset loads as an empty string.
    if (!in || in.bad()) {
        Log::Error("cannot read asset: " + std::string(name) + " (" + file.string() + ")");
        return false;
    }
    std::string read = std::move(text).str();
    if (read.size() > kMaxAssetBytes) return tooLarge(read.size());
    out = std::move(read);
    return true;
}

bool Resources::LoadJson(std::string_view name, nlohmann::json& out) {
    std::string text;
    return LoadText(name, text) && ParseJson(text, name, out);
}

// Parses into a local document, so out changes only on success. The two flags at the end of the
// call refuse anything but white space or comments after the document, and let comments through.
bool Resources::ParseJson(std::string_view text, std::string_view source, nlohmann::json& out) {
    nlohmann::json parsed;
    JsonDocumentBuilder builder(parsed);
    bool whole = false;
    try {
        whole = nlohmann::json::sax_parse(text.begin(), text.end(), &builder, nlohmann::json::input_format_t::json,
                                          true, true);
    } catch (const nlohmann::json::exception& e) {
        // Nothing in a text parse should throw once errors are reported; refuse rather than trust that.
        builder.Fail(1, e.what());
    }
    if (whole && !builder.Failed()) {
        out = std::move(parsed);
        return true;
    }
    if (!builder.Failed()) builder.Fail(1, "not valid JSON");
    std::size_t end = std::min(builder.errorByte > 0 ? builder.errorByte - 1 : 0, text.size());
    auto line = 1 + std::count(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(end), '\n');
    Log::Error(std::string(source) + ":" + std::to_string(line) + ": " + builder.reason);
    return false;
}

bool Resources::LabelAssets(std::string_view label, std::vector<std::string>& names) {
    Registry& reg = Reg();
    // Read at the first label asked for, not at start-up, so a program that uses no labels needs
    // no catalogue.
    if (!reg.catalogueRead) ReadCatalogue(reg);
    auto it = reg.labels.find(label);
    if (it == reg.labels.end()) {
        Log::Error("no assets carry the label \"" + std::string(label) + "\"");
        return false;
    }
    names = it->second;
    return true;
}

// A kind or extension registered before is replaced, its concurrent mark included. A concurrent
// loader is called from several threads at once, so it must not touch state that only the main
// thread may use.
void Resources::RegisterLoader(const std::string& kind, Loader loader, const std::vector<std::string>& extensions,
                               bool concurrent) {
    Registry& reg = Reg();
    reg.loaders[kind] = std::move(loader);
    if (concurrent) reg.concurrentKinds.insert(kind);
    else reg.concurrentKinds.erase(kind);
    for (const auto& ext : extensions) reg.kindByExtension[ext] = kind;
}

// Neither callback runs inside this call, not even for a name that cannot be loaded; both wait for
// a pump.
LoadHandle Resources::LoadAsync(const std::string& name, const std::string& kind, AssetCallback perAsset,
                                CompletionCallback completion) {
    auto request = std::make_shared<Request>();
    request->assets.push_back({name, kind});
    request->perAsset = std::move(perAsset);
    request->completion = std::move(completion);
    return Enqueue(std::move(request));
}

LoadHandle Resources::LoadLabelAsync(const std::string& label, AssetCallback perAsset, CompletionCallback completion) {
    return LoadLabelAsync(label, std::string(), std::move(perAsset), std::move(completion));
}

LoadHandle Resources::LoadLabelAsync(const std::string& label, const std::string& kind, AssetCallback perAsset,
                                     CompletionCallback completion) {
    auto request = std::make_shared<Request>();
    std::vector<std::string> names;
    // An unknown label still queues a request, with no assets, so its completion arrives in turn
    // and reports false.
    request->ok = LabelAssets(label, names);
    for (auto& name : names) request->assets.push_back({std::move(name), kind});
    request->perAsset = std::move(perAsset);
    request->completion = std::move(completion);
    return Enqueue(std::move(request));
}

// Does one step, either an asset or a completion, and returns false only when the queue is empty.
// A request with two assets therefore takes three steps.
bool Resources::PumpOne() {
    Registry& reg = Reg();
    if (reg.queue.empty()) return false;
    // Held by value: a callback may pump again (a blocking wait) and finish this request underneath us.
    std::shared_ptr<Request> request = reg.queue.front();
    if (request->next < request->assets.size()) {
        // Advanced before the loader or callback runs, so a nested pump goes on with the following
        // asset and does not deliver this one twice.
        const std::size_t index = request->next++;
        const PendingAsset& pending = request->assets[index];
        std::any asset;
        bool loaded = false;
        if (request->prefetched[index].valid()) {
            // Waits if the worker has not finished, which keeps delivery in the order of the
            // request whichever worker is quicker.
            Loaded prefetched = request->prefetched[index].get();
            loaded = prefetched.ok;
            asset = std::move(prefetched.asset);
        } else {
            loaded = LoadOne(pending, asset);
        }
        // A failed asset gets no callback of its own; the remaining ones are still delivered, and
        // the completion reports the failure.
        if (!loaded) {
            request->ok = false;
        } else if (request->perAsset) {
            request->perAsset(pending.name, asset);
        }
        return true;
    }
    // Removed and marked done before the completion runs, so a callback that pumps moves on to the
    // next request and does not complete this one again.
    reg.queue.pop_front();
    request->state->done = true;
    request->state->succeeded = request->ok;
    if (request->completion) request->completion(request->ok);
    return true;
}

void Resources::Pump() {
    // Also works off requests that callbacks add meanwhile, so it returns only once the queue has
    // run dry.
    while (PumpOne()) {}
}

void Resources::Reset() {
    Registry& reg = Reg();
    // Requests still queued are dropped without callbacks, and their handles never become done.
    // Registered loaders, the root and the labels go too. Letting go of a request waits for its
    // workers, as a future from std::async blocks in its destructor.
    reg = Registry{};
    RegisterBuiltInLoaders(reg);
}

} // namespace engine
