/*
 * Runs HTTP transfers with libcurl on worker threads and hands the results back to the main
 * thread. send copies the request into a Job, queues it under mutex_ and starts the workers if
 * there are none; a worker takes the job, runs perform without the lock and posts the response in
 * a closure that calls the callback. Stopping uses two flags: stopping_, read under mutex_ by the
 * workers, and the atomic abortFlag, which onProgress reads in the middle of a transfer. shutdown
 * sets both before it joins the threads.
 */
#include "engine/services/http_client.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdlib>

#include <curl/curl.h>

#include "engine/base/log.h"
#include "engine/base/main_thread_queue.h"

namespace engine {
namespace {

constexpr const char* kTag = "http";

struct CurlDeleter {
    void operator()(CURL* handle) const { curl_easy_cleanup(handle); }
};
struct SlistDeleter {
    void operator()(curl_slist* list) const { curl_slist_free_all(list); }
};
using CurlHandle = std::unique_ptr<CURL, CurlDeleter>;
using HeaderList = std::unique_ptr<curl_slist, SlistDeleter>;

// Addresses may carry tags and player data in their query; the log gets
// scheme, host and path only.
std::string loggableUrl(const std::string& url) {
    const size_t cut = url.find_first_of("?#");
    return cut == std::string::npos ? url : url.substr(0, cut);
}

long toMilliseconds(double seconds) {
    // Written as a negation so that NaN also gives 0.
    if (!(seconds > 0.0)) return 0;  // curl: 0 means no limit, so callers keep theirs
    // 0.0002 s rounds to 0 ms and is raised to 1, since 0 would not mean a short limit; 2.5 s
    // gives 2500.
    return std::max(1L, static_cast<long>(std::lround(seconds * 1000.0)));
}

// Lives on perform's stack and reaches both curl callbacks as their user pointer. The request
// pointer is borrowed; the job keeps the request alive for the whole transfer.
struct TransferState {
    std::string body;
    size_t maxBytes = 0;
    bool tooLarge = false;
    const HttpRequest* request = nullptr;
    const std::atomic<bool>* stopping = nullptr;
};

size_t onBody(char* data, size_t size, size_t count, void* user) {
    auto* state = static_cast<TransferState*>(user);
    const size_t bytes = size * count;
    // Tested before appending, so the body never exceeds the limit: with maxBytes 1000 and 900
    // held, 100 more bytes fit and 101 do not. What was received so far stays in the body.
    if (state->body.size() + bytes > state->maxBytes) {
        state->tooLarge = true;
        return 0;  // aborts the transfer
    }
    state->body.append(data, bytes);
    return bytes;
}

// curl calls this during the transfer, also while no data moves; a non-zero result ends it with
// CURLE_ABORTED_BY_CALLBACK, which perform reports as cancelled.
int onProgress(void* user, curl_off_t, curl_off_t, curl_off_t, curl_off_t) {
    auto* state = static_cast<TransferState*>(user);
    return (state->request->isCancelled() || state->stopping->load()) ? 1 : 0;
}

const std::string& noProxyList() {
    // Built once, so later changes of the environment are not seen. Setting CURLOPT_NOPROXY
    // overrides curl's own reading of no_proxy, so that list is appended here.
    static const std::string list = [] {
        std::string hosts = "127.0.0.1,localhost,::1";
        const char* fromEnvironment = std::getenv("no_proxy");
        if (!fromEnvironment || !*fromEnvironment) fromEnvironment = std::getenv("NO_PROXY");
        if (fromEnvironment && *fromEnvironment) hosts += std::string(",") + fromEnvironment;
        return hosts;
    }();
    return list;
}

std::atomic<bool>& abortFlag() {
    static std::atomic<bool> flag{false};
    return flag;
}

}  // namespace

struct HttpClient::Job {
    std::shared_ptr<HttpRequest> request;
    // A copy taken when sent: the main thread may change the request later.
    std::string url;
    HttpRequest::Method method = HttpRequest::Method::Get;
    std::string body;
    std::vector<std::string> headers;
    double connectTimeout = 10.0;
    double timeout = 30.0;
    size_t maxResponseBytes = 0;
};

HttpClient& HttpClient::instance() {
    static HttpClient client;
    return client;
}

HttpClient::HttpClient() {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    // Made first so that it is destroyed last: workers may still post while
    // the client shuts down at exit.
    MainThreadQueue::instance();
}

HttpClient::~HttpClient() { shutdown(); }

bool HttpClient::send(std::shared_ptr<HttpRequest> request) {
    if (!request) {
        logTagged(kTag, "send without a request");
        return false;
    }
    auto job = std::make_shared<Job>();
    job->request = request;
    job->url = request->getUrl();
    job->method = request->getMethod();
    job->body = request->getBody();
    job->headers = request->getHeaders();
    job->connectTimeout = request->getConnectTimeout();
    job->timeout = request->getTimeout();
    job->maxResponseBytes = request->getMaxResponseBytes();

    std::lock_guard<std::mutex> lock(mutex_);
    if (workers_.empty()) {
        // Reset before the threads start, or they would leave at once. The new threads block on
        // mutex_, held here, until the job is queued.
        stopping_ = false;
        abortFlag().store(false);
        for (int i = 0; i < kWorkerCount; ++i) workers_.emplace_back([this] { workerLoop(); });
    }
    queue_.push_back(std::move(job));
    wake_.notify_one();
    return true;
}

void HttpClient::shutdown() {
    std::vector<std::thread> joining;
    {
        std::lock_guard<std::mutex> lock(mutex_);
        stopping_ = true;
        abortFlag().store(true);
        queue_.clear();
        // Taken out under the lock but joined outside it: a worker finishing a transfer needs
        // mutex_, and joining while holding it would deadlock. A repeated call finds no threads to
        // join.
        joining.swap(workers_);
        wake_.notify_all();
    }
    for (std::thread& worker : joining) worker.join();
}

size_t HttpClient::pendingCount() const {
    std::lock_guard<std::mutex> lock(mutex_);
    return queue_.size() + running_;
}

void HttpClient::workerLoop() {
    // One handle per worker, so connections to the same server are reused.
    CurlHandle handle(curl_easy_init());
    while (true) {
        std::shared_ptr<Job> job;
        {
            std::unique_lock<std::mutex> lock(mutex_);
            wake_.wait(lock, [this] { return stopping_ || !queue_.empty(); });
            if (stopping_) return;
            job = std::move(queue_.front());
            queue_.pop_front();
            // The job leaves the queue and enters the running count under one lock, so
            // pendingCount counts it exactly once.
            ++running_;
        }
        HttpResponse response;
        // A request cancelled while queued never reaches the network but still takes the path
        // below, which lowers running_.
        if (job->request->isCancelled()) {
            response.errorText = "cancelled";
        } else if (!handle) {
            response.errorText = "no transfer handle";
        } else {
            // Clears the options but keeps the open connections.
            curl_easy_reset(handle.get());
            response = perform(*job, handle.get());
        }
        response.request = job->request;
        // Counted down before the completion is queued, so a drained callback
        // never sees its own transfer as pending.
        {
            std::lock_guard<std::mutex> lock(mutex_);
            --running_;
            if (stopping_) return;
        }
        MainThreadQueue::instance().post([response = std::move(response)]() {
            const std::shared_ptr<HttpRequest>& request = response.request;
            // Checked again here because cancel may come after the transfer ended.
            if (!request || request->isCancelled()) return;
            // A copy: the callback may replace itself while it runs.
            const HttpRequest::Callback callback = request->getResponseCallback();
            if (callback) callback(response);
        });
    }
}

HttpResponse HttpClient::perform(const Job& job, void* curlHandle) {
    CURL* curl = static_cast<CURL*>(curlHandle);
    HttpResponse response;
    TransferState state;
    state.maxBytes = job.maxResponseBytes;
    state.request = job.request.get();
    state.stopping = &abortFlag();
    char errorBuffer[CURL_ERROR_SIZE] = {0};

    HeaderList headers;
    for (const std::string& line : job.headers) {
        curl_slist* grown = curl_slist_append(headers.get(), line.c_str());
        if (!grown) break;
        // Appending to a non-empty list returns the same head, so reset alone would free the list
        // it is about to keep.
        headers.release();
        headers.reset(grown);
    }

    curl_easy_setopt(curl, CURLOPT_URL, job.url.c_str());
    // Keeps curl from using signals for its timeouts, which does not suit a program with several
    // threads.
    curl_easy_setopt(curl, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(curl, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(curl, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    // A proxy of the environment has no business with the loopback address;
    // the environment's own exceptions still hold.
    curl_easy_setopt(curl, CURLOPT_NOPROXY, noProxyList().c_str());
    curl_easy_setopt(curl, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(curl, CURLOPT_MAXREDIRS, 5L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYPEER, 1L);
    curl_easy_setopt(curl, CURLOPT_SSL_VERIFYHOST, 2L);
    curl_easy_setopt(curl, CURLOPT_CONNECTTIMEOUT_MS, toMilliseconds(job.connectTimeout));
    curl_easy_setopt(curl, CURLOPT_TIMEOUT_MS, toMilliseconds(job.timeout));
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, errorBuffer);
    curl_easy_setopt(curl, CURLOPT_WRITEFUNCTION, onBody);
    curl_easy_setopt(curl, CURLOPT_WRITEDATA, &state);
    // Without this curl never calls onProgress, and a cancel or shutdown would have to wait for
    // the transfer to end.
    curl_easy_setopt(curl, CURLOPT_NOPROGRESS, 0L);
    curl_easy_setopt(curl, CURLOPT_XFERINFOFUNCTION, onProgress);
    curl_easy_setopt(curl, CURLOPT_XFERINFODATA, &state);
    if (headers) curl_easy_setopt(curl, CURLOPT_HTTPHEADER, headers.get());
    if (job.method == HttpRequest::Method::Post) {
        curl_easy_setopt(curl, CURLOPT_POST, 1L);
        // The size comes first: COPYPOSTFIELDS copies that many bytes, where without it a body
        // holding a zero byte would be cut there.
        curl_easy_setopt(curl, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(job.body.size()));
        curl_easy_setopt(curl, CURLOPT_COPYPOSTFIELDS, job.body.c_str());
    } else {
        curl_easy_setopt(curl, CURLOPT_HTTPGET, 1L);
    }

    const CURLcode result = curl_easy_perform(curl);
    long code = 0;
    curl_easy_getinfo(curl, CURLINFO_RESPONSE_CODE, &code);
    response.responseCode = code;
    response.body = std::move(state.body);

    if (result != CURLE_OK) {
        // Asked first, because the refused chunk shows up in `result` as a plain write error.
        if (state.tooLarge) {
            response.errorText = "response larger than " + std::to_string(state.maxBytes) + " bytes";
        } else if (result == CURLE_ABORTED_BY_CALLBACK) {
            response.errorText = "cancelled";
        } else {
            response.errorText = errorBuffer[0] ? std::string(errorBuffer) : std::string(curl_easy_strerror(result));
        }
        response.succeeded = false;
    } else if (code >= 400) {
        // curl itself counts an answer such as 404 as a completed transfer, so the status is
        // judged here and the body is kept.
        response.errorText = "HTTP status " + std::to_string(code);
        response.succeeded = false;
    } else {
        response.succeeded = code > 0;
        if (!response.succeeded) response.errorText = "no HTTP status";
    }
    if (!response.succeeded && response.errorText != "cancelled")
        logTagged(kTag, loggableUrl(job.url) + ": " + response.errorText);
    // Nothing of this transfer may leak into the next one on the same handle.
    curl_easy_setopt(curl, CURLOPT_ERRORBUFFER, nullptr);
    // The list is freed when this call returns, while the handle lives on.
    curl_easy_setopt(curl, CURLOPT_HTTPHEADER, nullptr);
    return response;
}

}  // namespace engine
