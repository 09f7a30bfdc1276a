// The studio's web server stand-in: serves one folder over HTTP, with switches that make
// it slow, fail a path with a status or drop the connection for a path.
#include <CLI/CLI.hpp>
#include <httplib.h>

#include <pthread.h>
#include <signal.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <iterator>
#include <map>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <vector>

namespace {
namespace fs = std::filesystem;

// Serves regular files from one folder over HTTP until SIGINT or SIGTERM arrives, and can delay,
// fail or cut off answers on request. main turns the command line into Settings, which does not
// change once requests are served, so handlers read it without a lock. A request passes the delay,
// then the drops, then the fixed statuses, and only then reaches Resolve and ContentTypeOf for a
// real file. One mutex guards both the output lines and the stopping flag, and a separate signal
// thread ends the listen loop.
struct Settings {
    fs::path Root;
    std::string Host = "127.0.0.1";
    int Port = 8080;
    int DelayMs = 0;
    std::map<std::string, int> Statuses;
    std::set<std::string> Drops;
};

// The file a request path names, or the status that refuses it: 403 for anything that
// would leave the root (.., an absolute path, a link pointing out), 404 for what is not
// a regular file under it.
int Resolve(const fs::path& i_Root, const std::string& i_Path, fs::path& o_File)
{
    // A NUL would cut the name short once it reaches the system as a C string.
    if (i_Path.empty() || i_Path[0] != '/' || i_Path.find('\0') != std::string::npos ||
        i_Path.find('\\') != std::string::npos)
        return 403;
    // The leading slash comes off because joining an absolute path to i_Root would replace the
    // root. A request for //etc/hosts still leaves /etc/hosts here and is refused as absolute.
    const fs::path relative = fs::path(i_Path.substr(1)).lexically_normal();
    if (relative.is_absolute() || relative.has_root_name()) return 403;
    // Looks at the path as it was sent, since normalising folds a/../b into b and hides the step
    // up. So /a/../b gets 403 although it would stay under the root.
    for (const fs::path& part : fs::path(i_Path.substr(1)))
        if (part == "..") return 403;
    std::error_code ec;
    const fs::path file = fs::canonical(i_Root / relative, ec);
    if (ec) return 404;
    // Compares whole components, which needs i_Root to be canonical too. With root /srv/www, a
    // link leading to /srv/www2/x stops at www against www2 and gets 403, where a plain text
    // prefix would have matched.
    const auto [rootEnd, fileAt] = std::mismatch(i_Root.begin(), i_Root.end(), file.begin(), file.end());
    (void)fileAt;
    if (rootEnd != i_Root.end()) return 403;
    // A folder is 404 as well, so / gives no listing.
    if (!fs::is_regular_file(file, ec)) return 404;
    o_File = file;
    return 200;
}

const char* ContentTypeOf(const fs::path& i_File)
{
    static const std::map<std::string, const char*> s_Types = {
        {".json", "application/json"}, {".txt", "text/plain"}, {".html", "text/html"}, {".png", "image/png"},
        {".jpg", "image/jpeg"},        {".jpeg", "image/jpeg"}, {".mp4", "video/mp4"}, {".svg", "image/svg+xml"}};
    // The match is case-sensitive: photo.PNG goes out as application/octet-stream.
    const auto it = s_Types.find(i_File.extension().string());
    return it == s_Types.end() ? "application/octet-stream" : it->second;
}

// PATH=CODE, the code 100..599 and the path absolute.
bool ParseStatus(const std::string& i_Text, std::map<std::string, int>& io_Statuses)
{
    // Splits at the last equals sign so the path may hold others: /a=b=404 gives /a=b and 404.
    const auto eq = i_Text.rfind('=');
    if (eq == std::string::npos || eq == 0 || i_Text[0] != '/') return false;
    try {
        std::size_t used = 0;
        const int code = std::stoi(i_Text.substr(eq + 1), &used);
        // stoi stops at the first character it cannot use, so the count must cover the rest of the
        // text: /x=404abc uses 3 of 6 and is refused. Text with no number, or one too large,
        // throws into the catch below.
        if (used != i_Text.size() - eq - 1 || code < 100 || code > 599) return false;
        io_Statuses[i_Text.substr(0, eq)] = code;
        return true;
    } catch (const std::exception&) {
        return false;
    }
}
} // namespace

int main(int argc, char** argv)
{
    Settings settings;
    std::string root;
    std::vector<std::string> statuses, drops;
    CLI::App app{"studio-server: serves a folder over HTTP as the studio's web server would, for local runs and tests"};
    app.add_option("--root", root, "Folder to serve; nothing outside it is ever served")
        ->required()
        ->check(CLI::ExistingDirectory);
    app.add_option("--host", settings.Host, "Address to listen on (default 127.0.0.1)");
    app.add_option("--port", settings.Port, "Port to listen on; 0 picks a free one (default 8080)")
        ->check(CLI::Range(0, 65535));
    app.add_option("--delay-ms", settings.DelayMs, "Wait this long before every answer, milliseconds")
        ->check(CLI::Range(0, 600000));
    app.add_option("--status", statuses, "PATH=CODE: answer this path with this status (repeatable)");
    app.add_option("--drop", drops, "PATH: close the connection for this path without a body (repeatable)");
    // CallForHelp is itself a ParseError, so it has to be caught first or --help would end with
    // code 2.
    try {
        app.parse(argc, argv);
    } catch (const CLI::CallForHelp&) {
        std::cout << app.help();
        return 0;
    } catch (const CLI::ParseError& e) {
        std::cerr << "studio-server: " << e.what() << "\nRun with --help to list the options.\n";
        return 2;
    }
    for (const std::string& status : statuses)
        if (!ParseStatus(status, settings.Statuses)) {
            std::cerr << "studio-server: --status wants PATH=CODE with a path from / and a code 100..599, not '"
                      << status << "'\n";
            return 2;
        }
    settings.Drops.insert(drops.begin(), drops.end());
    settings.Root = fs::canonical(root);

    // Signals go to one thread that stops the server; every other thread blocks them.
    sigset_t stopSignals;
    sigemptyset(&stopSignals);
    sigaddset(&stopSignals, SIGINT);
    sigaddset(&stopSignals, SIGTERM);
    // A new thread inherits the mask of its creator, so this comes before any thread starts;
    // otherwise a signal could end the process through a thread that does not block it.
    pthread_sigmask(SIG_BLOCK, &stopSignals, nullptr);

    std::mutex mutex;
    std::condition_variable stopped;
    bool stopping = false;
    auto log = [&mutex](const std::string& i_Line) {
        std::lock_guard lock(mutex);
        std::cout << i_Line << std::endl;
    };

    httplib::Server server;
    // An idle kept-alive connection holds a worker, and so the stop, this long.
    server.set_keep_alive_timeout(1);
    server.Get(".*", [&](const httplib::Request& i_Request, httplib::Response& o_Response) {
        if (settings.DelayMs > 0) {
            std::unique_lock lock(mutex);
            // Waiting releases the mutex, so other requests and log lines go on meanwhile. A stop
            // cuts the delay short, and the request is still answered.
            stopped.wait_for(lock, std::chrono::milliseconds(settings.DelayMs), [&] { return stopping; });
        }
        const std::string& path = i_Request.path;
        if (settings.Drops.count(path)) {
            // The headers go out, then the connection closes with no body.
            o_Response.set_chunked_content_provider("application/octet-stream",
                                                    [](std::size_t, httplib::DataSink&) { return false; });
            log("GET " + path + " dropped");
            return;
        }
        if (const auto it = settings.Statuses.find(path); it != settings.Statuses.end()) {
            o_Response.status = it->second;
            o_Response.set_content("status " + std::to_string(it->second) + "\n", "text/plain");
            log("GET " + path + " " + std::to_string(it->second));
            return;
        }
        fs::path file;
        const int status = Resolve(settings.Root, path, file);
        if (status == 200) {
            std::ifstream in(file, std::ios::binary);
            std::string body((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
            o_Response.set_content(std::move(body), ContentTypeOf(file));
        } else {
            o_Response.status = status;
            o_Response.set_content(status == 403 ? "forbidden\n" : "not found\n", "text/plain");
        }
        log("GET " + path + " " + std::to_string(status));
    });

    int port = settings.Port;
    // Binding is kept apart from listening so that the port picked for 0 is known for the line
    // that announces it.
    if (port == 0) port = server.bind_to_any_port(settings.Host);
    else if (!server.bind_to_port(settings.Host, port)) port = -1;
    if (port <= 0) {
        std::cerr << "studio-server: cannot listen on " << settings.Host << ":" << settings.Port << "\n";
        return 1;
    }
    log("Listening on http://" + settings.Host + ":" + std::to_string(port) + "/ (serving " + settings.Root.string() +
        ")");

    // Frees the signal thread from its wait for is_running() when the loop has already ended.
    std::atomic<bool> listenEnded{false};
    std::thread signalThread([&] {
        int signal = 0;
        sigwait(&stopSignals, &signal);
        {
            // Set under the mutex so a request that has tested the flag but not yet gone to sleep
            // cannot miss the wake-up.
            std::lock_guard lock(mutex);
            stopping = true;
        }
        stopped.notify_all();
        // stop() does nothing until the listen loop runs, so wait for it to start.
        while (!server.is_running() && !listenEnded) std::this_thread::yield();
        server.stop();
    });
    const bool listened = server.listen_after_bind();
    listenEnded = true;
    bool signalled = false;
    {
        std::lock_guard lock(mutex);
        // Read before the pthread_kill below, because the signal thread sets stopping for that
        // wake-up too.
        signalled = stopping;
    }
    // The loop ended by itself, so the signal thread still sits in sigwait and the join would
    // hang. The signal is blocked there, so sigwait takes it and the process lives on.
    if (!signalled) pthread_kill(signalThread.native_handle(), SIGTERM);
    signalThread.join();
    log(signalled ? "Stopped." : "studio-server: the listen loop ended");
    return signalled || listened ? 0 : 1;
}
