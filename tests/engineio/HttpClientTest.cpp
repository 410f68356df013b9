/*
 * Checks the HTTP client against real servers on the loopback address. Requests go out through
 * HttpClient, whose replies are posted to a MainQueue and run when the test thread empties it, so
 * callbacks and checks share one thread. The last test skips client and queue: it calls the
 * transfer function directly against a TLS server with a self-signed certificate, which it
 * generates first.
 */
#include "HttpServer.h"
#include "Support.h"

#include "engine/net/HttpClient.h"

#include <gtest/gtest.h>

#include <memory>

using eng::HttpClient;
using eng::HttpOutcome;
using eng::HttpRequest;
using eng::HttpResponse;

namespace {

class HttpClientTest : public ::testing::Test {
protected:
    void SetUp() override {
        // Routes are registered before start(), since the server thread reads them from then on.
        // The replies repeat headers and body so that a test can see what reached the server.
        server.routes().Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("hello " + req.get_header_value("X-Player"), "text/plain");
        });
        server.routes().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        // An error status that carries a body, to tell a failed reply from a useful one.
        server.routes().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        server.start();
    }

    testio::HttpServer server;
    // Posters hold a plain pointer to this queue, so it must outlive the clients that use it. A
    // client local to a test body is gone before the fixture's members are.
    testio::MainQueue main;
};

TEST_F(HttpClientTest, RepliesArriveOnTheMainThreadWithTagAndBody) {
    HttpClient client(main.poster());
    std::vector<HttpResponse> replies;
    // Runs on the test thread from within runUntil(), so the vector needs no lock.
    auto keep = [&](const HttpResponse& r) { replies.push_back(r); };
    client.send({eng::HttpMethod::Get, server.url("/hello"), {"X-Player: Zhao Yun"}, "", "greet", 30, keep});
    client.send({eng::HttpMethod::Post,
                 server.url("/echo"),
                 {"Content-Type: application/x-www-form-urlencoded"},
                 "login=1&sign=abc",
                 "login",
                 30,
                 keep});
    client.send({eng::HttpMethod::Get, server.url("/missing"), {}, "", "gone", 30, keep});
    // Nothing is expected to listen on this port, so the connection itself fails and there is no
    // status at all.
    client.send({eng::HttpMethod::Get, "http://127.0.0.1:1/closed", {}, "", "refused", 30, keep});
    // Holds however fast the server is: a reply that has already come waits in the queue until the
    // test runs it.
    EXPECT_TRUE(replies.empty()) << "nothing is delivered inside send";
    ASSERT_TRUE(main.runUntil([&] { return replies.size() == 4; }));

    // Indexing by position also checks that replies are delivered in the order of sending, even
    // though the four requests end differently.
    EXPECT_EQ(replies[0].tag, "greet");
    EXPECT_EQ(replies[0].outcome, HttpOutcome::Body);
    EXPECT_EQ(replies[0].body, "hello Zhao Yun");
    EXPECT_EQ(replies[1].body, "application/x-www-form-urlencoded|login=1&sign=abc");
    // A 404 is a reply and keeps its status, but counts as Failed; a refused connection is NoReply
    // and explains itself in the error text.
    EXPECT_EQ(replies[2].outcome, HttpOutcome::Failed);
    EXPECT_EQ(replies[2].status, 404);
    EXPECT_EQ(replies[3].outcome, HttpOutcome::NoReply);
    EXPECT_FALSE(replies[3].error.empty());
}

TEST_F(HttpClientTest, RequestHoldsItsTargetAndClientMayDieInItsCallback) {
    // The shared instance is given no poster of its own, so the default has to be in place before
    // the first getInstance().
    eng::setDefaultMainThreadPoster(main.poster());
    auto target = std::make_shared<int>(7);
    // Watches the target without keeping it alive, to show when the last owner lets go.
    std::weak_ptr<int> watch = target;
    int delivered = 0;
    HttpClient::getInstance()->send({eng::HttpMethod::Get,
                                     server.url("/hello"),
                                     {},
                                     "",
                                     "first",
                                     30,
                                     [target, &delivered](const HttpResponse& r) {
                                         ++delivered;
                                         EXPECT_EQ(*target, 7);
                                         // Destroys the client while it is delivering this very
                                         // reply, with the second request still outstanding.
                                         HttpClient::destroyInstance();
                                     }});
    // Still the same instance: the first callback cannot run before runUntil() below.
    HttpClient::getInstance()->send(
        {eng::HttpMethod::Get, server.url("/hello"), {}, "", "second", 30, [&delivered](const HttpResponse&) {
             ++delivered;
         }});
    // From here the copy captured by the first callback is the sole owner.
    target.reset();
    EXPECT_FALSE(watch.expired()) << "the request keeps what its callback needs";
    ASSERT_TRUE(main.runUntil([&] { return delivered > 0; }));
    // Runs whatever was posted in the meantime; a late reply to the second request would raise the
    // count to 2 here.
    main.drain();
    EXPECT_EQ(delivered, 1) << "a destroyed client delivers nothing more";
    // The callback and its captured copy must be gone as well, not merely unused.
    EXPECT_TRUE(watch.expired());
    // The default poster points to this test's queue, which is about to disappear.
    eng::setDefaultMainThreadPoster({});
}

} // namespace

#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/rsa.h>
#include <openssl/x509.h>

namespace {

// A key and a self-signed certificate for 127.0.0.1, written as PEM files.
bool writeSelfSignedCertificate(const std::string& certPath, const std::string& keyPath) {
    EVP_PKEY* key = EVP_RSA_gen(2048);
    if (!key) return false;
    X509* cert = X509_new();
    ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
    // Valid from now for 3600 seconds, so the certificate is within its dates when the client sees
    // it.
    X509_gmtime_adj(X509_getm_notBefore(cert), 0);
    X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
    X509_set_pubkey(cert, key);
    X509_NAME* name = X509_get_subject_name(cert);
    X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"),
                               -1, -1, 0);
    // Issuer and subject are the same name and the key signs itself: that is what makes it
    // self-signed.
    X509_set_issuer_name(cert, name);
    // Signing comes last because the signature covers the fields set above.
    bool ok = X509_sign(cert, key, EVP_sha256()) > 0;
    FILE* c = std::fopen(certPath.c_str(), "w");
    FILE* k = std::fopen(keyPath.c_str(), "w");
    // The chain stops at the first failure, while closing and freeing below happen either way.
    ok = ok && c && k && PEM_write_X509(c, cert) &&
         PEM_write_PrivateKey(k, key, nullptr, nullptr, 0, nullptr, nullptr);
    if (c) std::fclose(c);
    if (k) std::fclose(k);
    X509_free(cert);
    EVP_PKEY_free(key);
    return ok;
}

TEST(HttpsClient, AServerWithAnUntrustedCertificateIsRefused) {
    testio::ScratchDir dir;
    ASSERT_TRUE(writeSelfSignedCertificate(dir / "cert.pem", dir / "key.pem"));
    httplib::SSLServer server((dir / "cert.pem").c_str(), (dir / "key.pem").c_str());
    ASSERT_TRUE(server.is_valid());
    server.Get("/secret", [](const httplib::Request&, httplib::Response& res) {
        res.set_content("sign", "text/plain");
    });
    int port = server.bind_to_any_port("127.0.0.1");
    std::thread thread([&] { server.listen_after_bind(); });
    // stop() takes effect on a running server, so wait until the accept loop has started.
    while (!server.is_running())
        std::this_thread::yield();

    // Blocks until the transfer ends and returns the result directly. The fields left out of the
    // request take their defaults.
    eng::HttpTransferResult result =
        eng::runHttpTransfer({eng::HttpMethod::Get, "https://127.0.0.1:" + std::to_string(port) + "/secret"});
    server.stop();
    // Joined before the checks, since destroying a thread that is still joinable ends the program.
    thread.join();
    EXPECT_FALSE(result.transferred);
    EXPECT_TRUE(result.body.empty());
    // The reason matters: without this check, a server that could not be reached at all would pass
    // as a refusal.
    EXPECT_NE(result.error.find("certificate"), std::string::npos) << result.error;
}

} // namespace
