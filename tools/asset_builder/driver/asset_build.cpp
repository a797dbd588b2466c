/*
 * Makes one task for each source that a builder accepts, then runs the tasks on several threads. A
 * task stops early when its recorded key still fits; otherwise its outputs come from the cache or
 * from running the builder. The keys hold this together: each is a fingerprint of the builder's
 * code, the source's path and everything that was read. Workers share the settings, the cache and
 * the old records without changing them, and each alters only the task it took. Once they have
 * finished, one thread gathers the report, deletes stale outputs and saves the new records.
 */
#include "asset_build.h"

#include <atomic>
#include <thread>

#include "build_records.h"
#include "files.h"

namespace korvath::asset_builder {
namespace {

namespace fs = std::filesystem;

enum class Outcome { UpToDate, FromCache, Built, Failed };

struct Task {
    // Points into the caller's span of builders, which therefore has to outlive the run.
    const Builder* builder = nullptr;
    std::string codeKey;
    std::string source;
    BuildRecord record; ///< The last run's, until the task has run.
    Outcome outcome = Outcome::UpToDate;
    std::string error;
};

std::string CodeKeyOf(const Builder& builder, const fs::path& codeFolder) {
    const auto programTime = fs::last_write_time("/proc/self/exe");
    Fingerprint fingerprint;
    for (const std::string& place : builder.code) {
        for (const fs::path& file : FilesAt(codeFolder / place)) {
            fingerprint.Add(ReadFile(file).value_or(""));
            // This program predates that code, so its results must not pass for that code's.
            if (fs::last_write_time(file) > programTime) {
                // With the program's own time in the key, a program built later from the same code
                // gets a different key and does not pick up these results.
                fingerprint.Add(std::to_string(programTime.time_since_epoch().count()));
            }
        }
    }
    return fingerprint.Text();
}

std::vector<std::string> NamesOf(const BuildCache::Files& files) {
    std::vector<std::string> names;
    for (const auto& file : files) {
        names.push_back(file.first);
    }
    return names;
}

class AssetBuild {
public:
    AssetBuild(const BuildSettings& settings, std::span<const Builder> builders)
        : _settings(settings), _previous(LoadRecords(RecordsFile())) {
        if (!settings.cacheFolder.empty()) {
            _cache.emplace(settings.cacheFolder);
        }
        for (const Builder& builder : builders) {
            AddTasksOf(builder);
        }
    }

    BuildReport Run() {
        RunTasks();
        BuildReport report;
        BuildRecords records;
        std::map<std::string, std::string> makers;
        for (const Task& task : _tasks) {
            report.built += task.outcome == Outcome::Built;
            report.fromCache += task.outcome == Outcome::FromCache;
            if (task.outcome == Outcome::Failed) {
                report.errors.push_back(task.error);
            }
            // A task that failed before delivering still carries its previous outputs, so they
            // count as wanted below and the last good files stay in place.
            records[task.source] = task.record;
            for (const std::string& output : task.record.outputs) {
                if (const auto [maker, isNew] = makers.emplace(output, task.source); !isNew) {
                    report.errors.push_back(fmt::format("{}: {} is also made by {}", task.source,
                                                        output, maker->second));
                    // Which of the two wrote the file last depends on the threads. Without keys
                    // both are taken up again next time, so if one source stops making the output,
                    // the other writes it anew although nothing that it read has changed.
                    records[task.source].key.clear();
                    records[maker->second].key.clear();
                }
            }
        }
        // This comes before saving because the old records are the only list of what may be
        // deleted. If a removal throws, that list is still on disk for the next run.
        DeleteOutputsExcept(makers);
        SaveRecords(records, RecordsFile());
        if (_cache && report.built > 0) {
            _cache->Trim();
        }
        return report;
    }

private:
    fs::path RecordsFile() const { return _settings.outputFolder / "records.txt"; }

    void AddTasksOf(const Builder& builder) {
        const std::string codeKey = CodeKeyOf(builder, _settings.codeFolder);
        for (const fs::path& file : FilesAt(_settings.artFolder / builder.folder)) {
            if (file.extension() == builder.extension) {
                const std::string source = file.lexically_relative(_settings.artFolder);
                // A source seen for the first time gets an empty record, whose empty key matches
                // no fingerprint, so it goes on to Refresh.
                _tasks.push_back({&builder, codeKey, source, _previous[source]});
            }
        }
    }

    void RunTasks() {
        std::atomic<std::size_t> next = 0;
        const auto work = [&] {
            // The atomic counter hands out each index once, so no two threads touch the same task.
            // With 3 tasks, the threads that draw 3 or more stop.
            for (std::size_t index = next++; index < _tasks.size(); index = next++) {
                RunGuarded(_tasks[index]);
            }
        };
        // Declared after the counter and the lambda, so that the helpers are joined before what
        // they use is destroyed. The calling thread works too: 8 hardware threads mean 7 helpers,
        // and an unknown count, reported as 0, means none.
        std::vector<std::jthread> helpers;
        for (unsigned count = 1; count < std::thread::hardware_concurrency(); ++count) {
            helpers.emplace_back(work);
        }
        work();
    }

    // An exception that left a helper thread would end the whole program, so it is turned into the
    // task's error here.
    void RunGuarded(Task& task) const {
        try {
            task.outcome = IsUpToDate(task) ? Outcome::UpToDate : Refresh(task);
        } catch (const std::exception& fault) {
            const std::string_view message = fault.what();
            task.error = message.starts_with(task.source)
                             ? std::string(message)
                             : fmt::format("{}: {}", task.source, message);
            task.outcome = Outcome::Failed;
            // Without a key the next run tries this source again, even if no file has changed by
            // then.
            task.record.key.clear();
        }
    }

    bool IsUpToDate(const Task& task) const {
        const auto exists = [&](const std::string& output) {
            return fs::exists(_settings.outputFolder / output);
        };
        // Outputs are only checked for being there. One that was deleted sends the task to
        // Refresh, which can restore it from the cache without building.
        return task.record.key == KeyOf(task, ReadInputs(task.record.inputs)) &&
               std::ranges::all_of(task.record.outputs, exists);
    }

    // The cache is asked twice: for the files that this source's text made the builder read, and
    // then for the result that goes with their present contents.
    Outcome Refresh(Task& task) const {
        BuildJob job(_settings.artFolder, task.source);
        // Text() goes through Read, so the source itself is among the job's inputs even if the
        // builder never asks for it.
        const std::string inputsKey =
            Fingerprint().Add(task.codeKey).Add(task.source).Add(job.Text()).Text() + ".inputs";
        if (const auto listed = _cache ? _cache->Find(inputsKey) : std::nullopt) {
            // If a source reads a palette and the palette has changed since, the list is still
            // found, but the key made from the new contents misses and the builder runs.
            const BuildCache::Files inputs = ReadInputs(NamesOf(*listed));
            if (const auto outputs = _cache->Find(KeyOf(task, inputs))) {
                Deliver(task, inputs, *outputs);
                return Outcome::FromCache;
            }
        }
        task.builder->build(job);
        // The key is made from the bytes that the job read, not from the disk as it is now. A file
        // edited during the build therefore no longer fits the key next time.
        Deliver(task, job.Inputs(), job.Outputs());
        if (_cache) {
            BuildCache::Files listed;
            for (const std::string& input : task.record.inputs) {
                listed[input] = "";
            }
            _cache->Store(task.record.key, job.Outputs());
            _cache->Store(inputsKey, listed);
        }
        return Outcome::Built;
    }

    void Deliver(Task& task, const BuildCache::Files& inputs,
                 const BuildCache::Files& outputs) const {
        for (const auto& [path, bytes] : outputs) {
            ReplaceFile(_settings.outputFolder / path, bytes);
        }
        // Set only after every output is in place, so a failed write leaves the old record.
        task.record = {KeyOf(task, inputs), NamesOf(inputs), NamesOf(outputs)};
    }

    /// Files that have gone are left out, which changes the key.
    BuildCache::Files ReadInputs(const std::vector<std::string>& paths) const {
        BuildCache::Files inputs;
        for (const std::string& path : paths) {
            if (std::optional<std::string> text = ReadFile(_settings.artFolder / path)) {
                inputs[path] = std::move(*text);
            }
        }
        return inputs;
    }

    // The map yields the inputs sorted by path, so the order in which a builder read them does not
    // matter, and the key made from recorded names equals the one made from the job.
    static std::string KeyOf(const Task& task, const BuildCache::Files& inputs) {
        Fingerprint fingerprint;
        fingerprint.Add(task.codeKey).Add(task.source);
        for (const auto& [path, text] : inputs) {
            fingerprint.Add(path).Add(text);
        }
        return fingerprint.Text();
    }

    void DeleteOutputsExcept(const std::map<std::string, std::string>& wanted) const {
        for (const auto& [source, record] : _previous) {
            for (const std::string& output : record.outputs) {
                if (!wanted.contains(output)) {
                    fs::remove(_settings.outputFolder / output);
                }
            }
        }
    }

    // Must stay ahead of _previous, whose initializer calls RecordsFile() and so needs this
    // reference to be set.
    const BuildSettings& _settings;
    BuildRecords _previous;
    std::optional<BuildCache> _cache;
    std::vector<Task> _tasks;
};

} // namespace

BuildReport BuildAssets(const BuildSettings& settings, std::span<const Builder> builders) {
    return AssetBuild(settings, builders).Run();
}

} // namespace korvath::asset_builder
