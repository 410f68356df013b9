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
        server.routes().Get("/hello", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content("hello " + req.get_header_value("X-Player"), "text/plain");
        });
        server.routes().Post("/echo", [](const httplib::Request& req, httplib::Response& res) {
            res.set_content(req.get_header_value("Content-Type") + "|" + req.body, "text/plain");
        });
        server.routes().Get("/missing", [](const httplib::Request&, httplib::Response& res) {
            res.status = 404;
            res.set_content("nope", "text/plain");
        });
        server.start();
    }

    testio::HttpServer server;
    testio::MainQueue main;
};

TEST_F(HttpClientTest, RepliesArriveOnTheMainThreadWithTagAndBody) {
    HttpClient client(main.poster());
    std::vector<HttpResponse> replies;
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
    client.send({eng::HttpMethod::Get, "http://127.0.0.1:1/closed", {}, "", "refused", 30, keep});
    EXPECT_TRUE(replies.empty()) << "nothing is delivered inside send";
    ASSERT_TRUE(main.runUntil([&] { return replies.size() == 4; }));

    EXPECT_EQ(replies[0].tag, "greet");
    EXPECT_EQ(replies[0].outcome, HttpOutcome::Body);
    EXPECT_EQ(replies[0].body, "hello Zhao Yun");
    EXPECT_EQ(replies[1].body, "application/x-www-form-urlencoded|login=1&sign=abc");
    EXPECT_EQ(replies[2].outcome, HttpOutcome::Failed);
    EXPECT_EQ(replies[2].status, 404);
    EXPECT_EQ(replies[3].outcome, HttpOutcome::NoReply);
    EXPECT_FALSE(replies[3].error.empty());
}

TEST_F(HttpClientTest, RequestHoldsItsTargetAndClientMayDieInItsCallback) {
    eng::setDefaultMainThreadPoster(main.poster());
    auto target = std::make_shared<int>(7);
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
                                         HttpClient::destroyInstance();
                                     }});
    HttpClient::getInstance()->send(
        {eng::HttpMethod::Get, server.url("/hello"), {}, "", "second", 30, [&delivered](const HttpResponse&) {
             ++delivered;
         }});
    target.reset();
    EXPECT_FALSE(watch.expired()) << "the request keeps what its callback needs";
    ASSERT_TRUE(main.runUntil([&] { return delivered > 0; }));
    main.drain();
    EXPECT_EQ(delivered, 1) << "a destroyed client delivers nothing more";
    EXPECT_TRUE(watch.expired());
    eng::setDefaultMainThreadPoster({});
}

} // namespace
