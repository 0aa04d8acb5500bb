/*
 * Runs the HTTP server: accepts connections, reads requests, routes them by path to the services
 * and writes the replies. Listener accepts on one strand and gives each connection a Session on a
 * strand of its own, so a session's fields need no lock; what sessions share sits in ServerState
 * behind mutexes or an atomic. A session goes round from Read through OnRead, a service, Send and
 * OnWrite back to Read until Close. Services that answer from other threads come back through
 * SendLater. RunHttpServer blocks until a signal stops the listener and the remaining work has
 * drained.
 */
#include "server/http/http_server.h"

#include <utility>  // before Asio, whose awaitable.hpp uses std::exchange

#include <boost/asio.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>

#include <atomic>
#include <ctime>
#include <memory>
#include <mutex>
#include <thread>
#include <unordered_map>
#include <vector>

#include "protocol/score_protocol.h"
#include "server/http/rate_limiter.h"

namespace rwserver {
namespace {

namespace asio = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
using tcp = asio::ip::tcp;
using Clock = std::chrono::steady_clock;

constexpr std::size_t kMaxHeaderBytes = 8 * 1024;

class Session;

// What every session shares: options, the service, limits and the list of open
// sessions that a stop closes when they are idle.
struct ServerState {
    ServerState(const HttpOptions& o, ScoreService& s, WebService& w, const GeocodeService& g, SocialService* so)
        : options(o), service(s), web(w), geocoder(g), social(so), limiter(o.ratePerSecond, o.rateBurst) {}
    const HttpOptions& options;
    ScoreService& service;
    WebService& web;
    const GeocodeService& geocoder;
    // May be null; the social paths then answer 404.
    SocialService* social;
    RateLimiter limiter;
    // Atomic because the listener's strand sets it while sessions read it on theirs.
    std::atomic<bool> stopping{false};
    std::mutex sessionsMutex;
    // Weak pointers, so that the list does not keep finished sessions alive. The raw pointer is
    // the key because a session's destructor must still find its entry, when its weak pointer can
    // no longer be locked.
    std::unordered_map<const Session*, std::weak_ptr<Session>> sessions;
    std::mutex logMutex;
};

// Does nothing without an access log. Method and path are views with no terminating zero, so they
// are printed with explicit lengths, the path cut at 200 bytes.
void LogLine(ServerState& state, const std::string& remote, std::string_view method, std::string_view target,
             int status, std::size_t bytes, Clock::duration took) {
    if (!state.options.accessLog) return;
    char when[32];
    const std::time_t now = std::time(nullptr);
    std::tm utc{};
    gmtime_r(&now, &utc);
    std::strftime(when, sizeof when, "%Y-%m-%dT%H:%M:%SZ", &utc);
    const auto micros = std::chrono::duration_cast<std::chrono::microseconds>(took).count();
    // The target is logged without its query string, and bodies never: they hold device secrets.
    const std::string_view path = target.substr(0, target.find('?'));
    std::lock_guard lock(state.logMutex);
    std::fprintf(state.options.accessLog, "%s %s %.*s %.*s %d %zu %lldus\n", when, remote.c_str(),
                 static_cast<int>(method.size()), method.data(), static_cast<int>(std::min<std::size_t>(path.size(), 200)),
                 path.data(), status, bytes, static_cast<long long>(micros));
}

// On every reply: nothing runs but the page's own files, nothing is framed, sniffed
// into another type or told where the visitor came from.
void SetSecurityHeaders(http::response<http::string_body>& response) {
    // default-src 'none' refuses each kind of load that is not allowed by name, and inline scripts
    // and styles stay blocked. The last three directives do not fall back to default-src, so they
    // have to be spelled out.
    response.set("Content-Security-Policy",
                 "default-src 'none'; script-src 'self'; style-src 'self'; img-src 'self'; connect-src 'self';"
                 " base-uri 'none'; form-action 'none'; frame-ancestors 'none'");
    response.set("X-Content-Type-Options", "nosniff");
    response.set("Referrer-Policy", "no-referrer");
    response.set("X-Frame-Options", "DENY");
}

class Session : public std::enable_shared_from_this<Session> {
public:
    Session(tcp::socket socket, ServerState& state)
        : stream_(std::move(socket)), state_(state) {
        beast::error_code ec;
        // Read once at the start, since the address can no longer be had after the peer is gone.
        // Connections without a readable address share the name "-", in the log and in the rate
        // limiter alike.
        const auto endpoint = stream_.socket().remote_endpoint(ec);
        remote_ = ec ? "-" : endpoint.address().to_string();
    }
    // Takes sessionsMutex, so the last shared_ptr to a session must not be dropped by code that
    // holds this mutex: it would deadlock.
    ~Session() {
        std::lock_guard lock(state_.sessionsMutex);
        state_.sessions.erase(this);
    }

    // Registration cannot move into the constructor, because weak_from_this is empty until a
    // shared_ptr owns the object. The caller is on the listener's strand, so the first Read is
    // dispatched to the session's own.
    void Start() {
        {
            std::lock_guard lock(state_.sessionsMutex);
            state_.sessions.emplace(this, weak_from_this());
        }
        asio::dispatch(stream_.get_executor(), [self = shared_from_this()] { self->Read(); });
    }

    // Called at a stop: an idle connection is closed; a busy one closes after its reply.
    void CloseIfIdle() {
        // Posted to the session's strand, where busy_ is read and written without a lock. Closing
        // the socket ends a pending read with operation_aborted, which OnRead treats as a plain
        // close.
        asio::post(stream_.get_executor(), [self = shared_from_this()] {
            if (!self->busy_) self->stream_.socket().close();
        });
    }

private:
    // The header comes first, so that the body's limit can follow its path.
    void Read() {
        // A parser handles one message, so each request needs a new one.
        parser_.emplace();
        parser_->header_limit(kMaxHeaderBytes);
        // This one deadline covers the wait for a request, its header and its body; it is not
        // renewed between the two reads.
        stream_.expires_after(state_.options.readTimeout);
        http::async_read_header(stream_, buffer_, *parser_, [self = shared_from_this()](beast::error_code ec, std::size_t) {
            if (ec) return self->OnRead(ec);
            const std::string_view target = self->parser_->get().target();
            const std::string_view path = target.substr(0, target.find('?'));
            const std::size_t limit = SocialService::Serves(path) ? SocialService::BodyLimit(path) : rwproto::kMaxBodyBytes;
            // The header's length was checked against the parser's default: check it again.
            if (self->parser_->content_length().value_or(0) > limit) return self->OnRead(http::error::body_limit);
            // Also bounds a body sent without a declared length, which the check above counts as
            // 0.
            self->parser_->body_limit(limit);
            http::async_read(self->stream_, self->buffer_, *self->parser_,
                             [self](beast::error_code ec2, std::size_t) { self->OnRead(ec2); });
        });
    }

    // Ends each read, failed or complete. The clock starts here, so the logged time leaves out
    // receiving the request. Errors that mean the peer has gone or the time is up close silently;
    // other errors get a reply through Fail.
    void OnRead(beast::error_code ec) {
        started_ = Clock::now();
        if (ec == http::error::body_limit) return Fail(413, "Request body too large");
        if (ec == http::error::header_limit) return Fail(431, "Request headers too large");
        if (ec == http::error::end_of_stream || ec == beast::error::timeout || ec == asio::error::operation_aborted ||
            ec == asio::error::connection_reset || ec == asio::error::eof)
            return Close();
        if (ec) return Fail(400, "Bad request");
        // Stays set until OnWrite, so that a stop lets this request finish.
        busy_ = true;
        request_ = parser_->release();
        const std::string_view target = request_.target();
        const std::string_view path = target.substr(0, target.find('?'));
        // Comes before the routing, so requests for /healthz use up the allowance as well.
        // Requests that failed to parse have already gone to Fail and are not counted.
        if (!state_.limiter.Allow(remote_, started_)) return Send({429, "Too many requests"});
        if (path == "/healthz") return Send({200, "ok"});
        // Without a status callback the path falls through to the routes below.
        if (path == "/status" && state_.options.status) return Send({200, state_.options.status()});
        if (GeocodeService::Serves(path)) {
            if (request_.method() != http::verb::get) return Send({405, "Only GET"});
            const std::size_t mark = target.find('?');
            return Send(state_.geocoder.Handle(mark == std::string_view::npos ? "" : target.substr(mark + 1)));
        }
        if (SocialService::Serves(path)) return HandleSocial(target, path);
        if (state_.web.Serves(path)) {
            if (request_.method() != http::verb::get) return Send(JsonError(405, "Only GET"));
            return state_.web.Handle(target, request_[http::field::if_none_match], SendLater());
        }
        if (!ScoreService::Serves(path)) return Send({404, "Not found"});
        if (request_.method() != http::verb::post) return Send({405, "Only POST"});
        state_.service.Handle(path, request_.body(), SendLater());
    }

    // A reply that may come from another thread (the store's writer, a picture fetch,
    // a hashing thread). The tracked executor keeps the threads running until it is
    // sent, and both it and the session move into the posted handler, so nothing of
    // the session is left for that thread to release.
    std::function<void(Reply)> SendLater() {
        auto work = asio::prefer(stream_.get_executor(), asio::execution::outstanding_work.tracked);
        return [self = shared_from_this(), work](Reply reply) mutable {
            // A copy, because work is moved into the handler within the same call, and the order
            // in which the arguments are evaluated is not fixed. The returned function is good for
            // one reply: the call moves self out of it.
            const auto target = work;
            asio::post(target, [self = std::move(self), work = std::move(work), reply = std::move(reply)]() mutable {
                self->Send(std::move(reply));
            });
        };
    }

    void HandleSocial(std::string_view target, std::string_view path) {
        if (!state_.social) return Send({404, "Not found"});
        SocialRequest r;
        r.method = request_.method() == http::verb::get    ? SocialRequest::Method::Get
                   : request_.method() == http::verb::post ? SocialRequest::Method::Post
                                                           : SocialRequest::Method::Other;
        if (r.method == SocialRequest::Method::Other) return Send({405, "Only GET and POST"});
        r.path = path;
        if (const std::size_t mark = target.find('?'); mark != std::string_view::npos) r.query = target.substr(mark + 1);
        const std::string_view auth = request_[http::field::authorization];
        // The prefix is 7 characters long, so "Bearer x" gives "x", and a prefix with nothing
        // after it leaves bearer unset.
        if (auth.size() > 7 && (auth.substr(0, 7) == "Bearer " || auth.substr(0, 7) == "bearer "))
            r.bearer = auth.substr(7);
        // Just the body is moved out: Send still takes the method, target and keep-alive flag from
        // request_.
        r.body = std::move(request_.body());
        r.remote = remote_;
        state_.social->Handle(std::move(r), SendLater());
    }

    // A request that cannot be read further: answer it and close the connection.
    void Fail(int status, const char* text) {
        busy_ = true;
        // request_ may still hold the connection's previous request, which would otherwise appear
        // in the log line for this failure. Clearing keep-alive makes OnWrite close the
        // connection.
        request_ = {};
        request_.keep_alive(false);
        Send({status, text});
    }

    void Send(Reply reply) {
        // Starts afresh, or fields such as the previous reply's etag would be sent again.
        response_ = {};
        response_.result(static_cast<unsigned>(reply.status));
        response_.version(11);
        response_.set(http::field::content_type, reply.contentType);
        response_.set(http::field::cache_control, reply.cacheControl);
        if (!reply.etag.empty()) response_.set(http::field::etag, reply.etag);
        SetSecurityHeaders(response_);
        // Set after the defaults, so a reply can replace a security header by giving its own value
        // for the same name.
        for (const auto& [name, value] : reply.headers) response_.set(name, value);
        response_.body() = std::move(reply.text);
        // The version is set before this, because it decides how keep-alive is expressed, and the
        // body before prepare_payload, which derives the content length from it.
        response_.keep_alive(request_.keep_alive() && !state_.stopping);
        response_.prepare_payload();
        LogLine(state_, remote_, request_.method_string(), request_.target(), reply.status,
                response_.body().size(), Clock::now() - started_);
        // The write gets a deadline of its own, so a slow service does not eat into it. response_
        // is a member because it must live until the write completes.
        stream_.expires_after(state_.options.readTimeout);
        http::async_write(stream_, response_,
                          [self = shared_from_this()](beast::error_code ec, std::size_t) { self->OnWrite(ec); });
    }

    void OnWrite(beast::error_code ec) {
        busy_ = false;
        // stopping is tested again because a stop may arrive during the write, when CloseIfIdle
        // finds the session busy and leaves the closing to this line.
        if (ec || !response_.keep_alive() || state_.stopping) return Close();
        Read();
    }

    // Starts no further operation, so once the pending handlers let go of the session it is
    // destroyed and leaves the list.
    void Close() {
        beast::error_code ignored;
        stream_.socket().shutdown(tcp::socket::shutdown_both, ignored);
        stream_.socket().close(ignored);
    }

    beast::tcp_stream stream_;
    ServerState& state_;
    std::string remote_;
    // Outlives the single request: a read may take in bytes of the next one, and the next Read
    // begins with them.
    beast::flat_buffer buffer_;
    std::optional<http::request_parser<http::string_body>> parser_;
    http::request<http::string_body> request_;
    http::response<http::string_body> response_;
    Clock::time_point started_;
    bool busy_ = false;
};

class Listener {
public:
    // The calls on the acceptor throw on failure, for instance when the port is taken, which is
    // before RunHttpServer has started a thread. retry_ takes its executor from acceptor_, so
    // acceptor_ has to be declared first.
    Listener(asio::io_context& ioc, ServerState& state, const tcp::endpoint& endpoint)
        : ioc_(ioc), state_(state), acceptor_(asio::make_strand(ioc)), retry_(acceptor_.get_executor()) {
        acceptor_.open(endpoint.protocol());
        // Lets a restarted server bind while old connections on the port are still in TIME_WAIT.
        acceptor_.set_option(asio::socket_base::reuse_address(true));
        acceptor_.bind(endpoint);
        acceptor_.listen(asio::socket_base::max_listen_connections);
    }

    // The port really bound, which matters when the options ask for port 0 and the system picks
    // one.
    unsigned short Port() const { return acceptor_.local_endpoint().port(); }
    // Accepting, retrying and stopping run on this strand, never at once.
    tcp::acceptor::executor_type Executor() { return acceptor_.get_executor(); }
    void Accept() {
        acceptor_.async_accept(asio::make_strand(ioc_), [this](beast::error_code ec, tcp::socket socket) {
            // Covers a stop that came after a connection was accepted but before this handler ran.
            if (ec == asio::error::operation_aborted || !acceptor_.is_open()) return;
            if (ec) return RetrySoon();  // out of file descriptors, for one: wait, do not spin
            // At the limit the socket is dropped, which closes it without a reply: with
            // maxConnections at 100 and 100 sessions open, the next client is cut off. Start
            // registers a session before Accept is called again, so the count is up to date.
            if (OpenSessions() < static_cast<std::size_t>(state_.options.maxConnections))
                std::make_shared<Session>(std::move(socket), state_)->Start();
            Accept();
        });
    }

    // Stops taking connections and closes the idle ones.
    void Stop() {
        // Set before the sessions are visited, so that replies finishing from now on close their
        // connections instead of reading on.
        state_.stopping = true;
        beast::error_code ignored;
        acceptor_.close(ignored);
        retry_.cancel();
        // Holds the sessions past the locked block. Releasing a last reference inside it would run
        // the destructor, which locks the same mutex.
        std::vector<std::shared_ptr<Session>> open;
        {
            std::lock_guard lock(state_.sessionsMutex);
            for (auto& [key, weak] : state_.sessions)
                if (auto session = weak.lock()) open.push_back(std::move(session));
        }
        for (auto& session : open) session->CloseIfIdle();
    }

private:
    void RetrySoon() {
        retry_.expires_after(std::chrono::milliseconds(50));
        retry_.async_wait([this](beast::error_code ec) {
            // Both tests are needed: a timer that has already fired cannot be cancelled, and by
            // then the acceptor may be closed.
            if (!ec && acceptor_.is_open()) Accept();
        });
    }

    std::size_t OpenSessions() {
        std::lock_guard lock(state_.sessionsMutex);
        return state_.sessions.size();
    }

    asio::io_context& ioc_;
    ServerState& state_;
    tcp::acceptor acceptor_;
    asio::steady_timer retry_;
};

}  // namespace

void RunHttpServer(const HttpOptions& options, ScoreService& service, WebService& web, const GeocodeService& geocoder,
                   SocialService* social, const std::function<void(unsigned short)>& ready) {
    asio::io_context ioc(options.threads);
    ServerState state(options, service, web, geocoder, social);
    const tcp::endpoint endpoint(asio::ip::make_address(options.host), options.port);
    Listener listener(ioc, state, endpoint);
    // Waits on the listener's strand, so Stop cannot run at the same time as an accept or a retry.
    asio::signal_set signals(listener.Executor(), SIGTERM, SIGINT);
    signals.async_wait([&](beast::error_code ec, int) {
        if (!ec) listener.Stop();
    });
    listener.Accept();
    // The port is already listening here, so a client started from this callback waits in the
    // system's queue until the threads run.
    ready(listener.Port());
    std::vector<std::thread> threads;
    // Counts from 1 because the calling thread runs the context too: with threads = 4, three are
    // started.
    for (int i = 1; i < options.threads; ++i) threads.emplace_back([&] { ioc.run(); });
    // Returns when no work is left: the signal wait has ended, the acceptor and its timer are
    // done, the sessions are closed and no reply promised through SendLater is outstanding.
    ioc.run();
    for (auto& t : threads) t.join();
}

}  // namespace rwserver
