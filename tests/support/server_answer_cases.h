#pragma once

#include <QString>
#include <functional>
#include <vector>

#include "http_test_server.h"

namespace kestran::test {

// Answers a server gives in place of the file asked for at `path`. Each is told as what the
// server did, with the address asked, and never as a connection to check. `told` is what is
// told, or its beginning; "%1" in it stands for the address asked.
struct ServerAnswerCase {
    const char* what;
    std::function<void(HttpTestServer& server, const QString& path)> serve;
    QString told;
    // An answer with a body of its own, which the downloader's probe counts as being online.
    bool a_page_online;
};

inline std::vector<ServerAnswerCase> server_answer_cases() {
    using Reply = HttpTestServer::Reply;
    return {
        // Every request for the path is sent back to the path itself: the first request and ten
        // redirects followed make eleven redirects, the last of which is not followed.
        {"a redirect loop",
         [](HttpTestServer& server, const QString& path) {
             server.serve(path, Reply::redirect(path, "moved"));
         },
         QStringLiteral("The update server, asked for \"%1\", answered with a redirect 11 times in "
                        "a row, the last time to "
                        "\"%1\". The program follows at most 10 redirects for one request, so it "
                        "asked no more."),
         false},
        // Two addresses that send each request to the other.
        {"a redirect loop through two addresses",
         [](HttpTestServer& server, const QString& path) {
             server.serve(path, Reply::redirect(path + QStringLiteral(".moved"), "moved"));
             server.serve(path + QStringLiteral(".moved"), Reply::redirect(path, "moved"));
         },
         QStringLiteral("The update server, asked for \"%1\", answered with a redirect 11 times in "
                        "a row, the last time to "
                        "\"%1.moved\"."),
         false},
        {"a redirect the address rule refuses",
         [](HttpTestServer& server, const QString& path) {
             server.serve(path, Reply::redirect(QStringLiteral("ftp://127.0.0.1/moved"), "moved"));
         },
         QStringLiteral("The update server, asked for \"%1\", answered with a redirect (302) to "
                        "\"ftp://127.0.0.1/moved\", "
                        "which the program does not follow: "),
         false},
        {"not found, with a page",
         [](HttpTestServer& server, const QString& path) { server.remove(path); },
         QStringLiteral("The update server, asked for \"%1\", answered with the status 404 (Not "
                        "Found) in place of the file."),
         true},
        {"forbidden, without a page",
         [](HttpTestServer& server, const QString& path) {
             server.serve(path, Reply::with_status(403, QByteArray()));
         },
         QStringLiteral("The update server, asked for \"%1\", answered with the status 403 "
                        "(Forbidden) in place of the file."),
         false},
        {"a server error, with a version in its page",
         [](HttpTestServer& server, const QString& path) {
             server.serve(path, Reply::with_status(500, "2.0.0"));
         },
         QStringLiteral("The update server, asked for \"%1\", answered with the status 500 "
                        "(Internal Server Error) in place of the file."),
         true},
    };
}

}  // namespace kestran::test
