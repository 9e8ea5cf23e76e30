/*
 * Cuts the payload into blocks, deflates them on a pool of workers and hands the results to the
 * sink in payload order. write() fills a block, submitBlock() turns it into a job and emits
 * finished jobs from the front of the queue, and finish() sends the final block and the checksum.
 * Workers touch only their job and the pool's shared state; the sink, the running checksum and the
 * failure flag stay with the calling thread, so they need no lock.
 */
#include "persist/savedlog/SavedLogDeflater.h"

#include "persist/savedlog/SavedLogZlib.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <mutex>
#include <thread>
#include <zlib.h>

namespace osk {
namespace {

constexpr size_t kDictionaryBytes = 32 * 1024; // deflate's window
constexpr unsigned kMaxThreads = 8;
// CMF and FLG of a stream at the default level, as deflate() writes them.
constexpr uint8_t kZlibHeader[2] = {0x78, 0x9C};

// With a pool, a job belongs to its worker from push() until `done` is set under the mutex; the
// caller reads the results only after seeing it.
struct Job {
    std::vector<uint8_t> input;
    std::vector<uint8_t> dictionary;
    bool last = false;
    // The length outlives `input`, which compress() frees, because combining the checksums needs
    // it.
    size_t inputBytes = 0;
    std::vector<uint8_t> output;
    uint32_t adler = 1;
    bool ok = false;
    bool done = false;
};

// One block as raw deflate after its dictionary: it ends on a sync flush, or
// as the stream's final block.
bool deflateBlock(Job& job, int strategy) {
    z_stream zs{};
    // Negative window bits give raw deflate with a 2^15 = 32 KiB window and no zlib header or
    // trailer; those are written once for the whole stream.
    if (deflateInit2(&zs, Z_DEFAULT_COMPRESSION, Z_DEFLATED, -15, 8, strategy) != Z_OK)
        return false;
    bool ok = job.dictionary.empty() ||
              deflateSetDictionary(&zs, job.dictionary.data(), uInt(job.dictionary.size())) == Z_OK;
    // The bound holds for a finished stream; a sync flush adds an empty
    // stored block of 5 bytes.
    job.output.resize(deflateBound(&zs, uLong(job.input.size())) + 16);
    zs.next_in = job.input.data();
    zs.avail_in = uInt(job.input.size());
    const int flush = job.last ? Z_FINISH : Z_SYNC_FLUSH;
    while (ok) {
        if (zs.avail_out == 0 && zs.total_out == job.output.size())
            job.output.resize(job.output.size() * 2);
        // Set on each pass, since a resize may move the buffer. total_out starts at 0, so a second
        // deflateBlock() on the same job overwrites the first result.
        zs.next_out = job.output.data() + zs.total_out;
        zs.avail_out = uInt(job.output.size() - zs.total_out);
        const int rc = deflate(&zs, flush);
        if (rc == Z_STREAM_ERROR) ok = false;
        // The last block must reach the stream's end. For the others, space left over shows that
        // the flush is complete; a full buffer may hide pending output.
        if (job.last ? rc == Z_STREAM_END : zs.avail_in == 0 && zs.avail_out > 0) break;
    }
    job.output.resize(zs.total_out);
    deflateEnd(&zs);
    return ok;
}

void compress(Job& job) {
    job.inputBytes = job.input.size();
    job.adler = payloadAdler32(1, job.input);
    job.ok = deflateBlock(job, Z_DEFAULT_STRATEGY);
    // Packed past what a reader allows: Huffman codes only, a bit a byte at
    // the least.
    if (job.ok && job.output.size() * kMaxInflationRatio < job.input.size())
        job.ok = deflateBlock(job, Z_HUFFMAN_ONLY);
    job.input = {};
    job.dictionary = {};
}

} // namespace

struct PayloadDeflater::Pool {
    explicit Pool(unsigned threads) {
        for (unsigned i = 0; i < threads; ++i) workers.emplace_back([this] { run(); });
    }
    // Joins before the members go, because workers still hold plain pointers to jobs owned by
    // inFlight.
    ~Pool() {
        {
            const std::lock_guard lock(mutex);
            stopping = true;
        }
        work.notify_all();
        for (std::thread& t : workers) t.join();
    }

    void run() {
        for (;;) {
            std::unique_lock lock(mutex);
            work.wait(lock, [this] { return stopping || !waiting.empty(); });
            // Stopping alone does not end a worker: jobs still queued are compressed first.
            if (waiting.empty()) return;
            Job* job = waiting.front();
            waiting.pop_front();
            lock.unlock();
            // Runs without the lock, so the other workers can compress meanwhile.
            compress(*job);
            lock.lock();
            job->done = true;
            finished.notify_all();
        }
    }

    void push(Job* job) {
        {
            const std::lock_guard lock(mutex);
            waiting.push_back(job);
        }
        work.notify_one();
    }

    void waitFor(const Job& job) {
        std::unique_lock lock(mutex);
        finished.wait(lock, [&job] { return job.done; });
    }

    bool isDone(const Job& job) {
        const std::lock_guard lock(mutex);
        return job.done;
    }

    std::mutex mutex;
    std::condition_variable work, finished;
    std::deque<Job*> waiting;
    // Every job handed over and not yet written, in payload order.
    std::deque<std::unique_ptr<Job>> inFlight;
    bool stopping = false;
    std::vector<std::thread> workers;
};

// hardware_concurrency() may return 0 when the number is unknown; that becomes 1, and 16 becomes
// 8.
unsigned PayloadDeflater::defaultThreads() {
    return std::clamp(std::thread::hardware_concurrency(), 1u, kMaxThreads);
}

PayloadDeflater::PayloadDeflater(Sink sink, unsigned threads)
    : sink_(std::move(sink)),
      threads_(threads ? std::min(threads, kMaxThreads) : defaultThreads()) {
    block_.reserve(kBlockBytes);
    // The sink is called here already, so it must be ready before construction.
    failed_ = !sink_(kZlibHeader);
}

PayloadDeflater::~PayloadDeflater() = default;

bool PayloadDeflater::write(std::span<const uint8_t> bytes) {
    while (!failed_ && !finished_ && !bytes.empty()) {
        // A full block is submitted at once, so there is room here: 300 KiB written to an empty
        // block submits 256 and keeps 44.
        const size_t n = std::min(bytes.size(), kBlockBytes - block_.size());
        block_.insert(block_.end(), bytes.begin(), bytes.begin() + ptrdiff_t(n));
        bytes = bytes.subspan(n);
        if (block_.size() == kBlockBytes) submitBlock(false);
    }
    return !failed_;
}

void PayloadDeflater::submitBlock(bool last) {
    auto job = std::make_unique<Job>();
    job->last = last;
    // The order matters: the job takes the previous block's tail, then this block's tail is saved
    // for the next job, and only then are the bytes moved out.
    job->dictionary = dictionary_;
    const size_t keep = std::min(block_.size(), kDictionaryBytes);
    dictionary_.assign(block_.end() - ptrdiff_t(keep), block_.end());
    job->input = std::move(block_);
    block_ = {};
    block_.reserve(kBlockBytes);

    const auto emit = [this](const Job& done) {
        // After a failure the short circuit keeps later blocks from the sink, so no block follows
        // a gap.
        failed_ = failed_ || !done.ok || !sink_(done.output);
        adler_ = uint32_t(adler32_combine(adler_, done.adler, z_off_t(done.inputBytes)));
    };
    // One thread, or a payload of one block: deflated here.
    if (threads_ == 1 || (last && !pool_)) {
        compress(*job);
        emit(*job);
        return;
    }
    if (!pool_) pool_ = std::make_unique<Pool>(threads_);
    pool_->push(job.get());
    pool_->inFlight.push_back(std::move(job));
    // Written in order: what is done at the front now, the front itself when
    // every thread has a block and two wait, or at the end.
    while (!pool_->inFlight.empty()) {
        const Job& front = *pool_->inFlight.front();
        // With 4 threads, the sixth block in flight makes the caller wait for the oldest, which
        // bounds memory when the workers fall behind.
        if (last || pool_->inFlight.size() >= size_t(threads_) + 2)
            pool_->waitFor(front);
        else if (!pool_->isDone(front))
            break;
        emit(front);
        pool_->inFlight.pop_front();
    }
}

bool PayloadDeflater::finish() {
    if (finished_) return !failed_;
    // Submitted even when block_ is empty, as for a payload of exactly 256 KiB: the deflate stream
    // still needs its final block.
    if (!failed_) submitBlock(true);
    finished_ = true;
    pool_.reset();
    // zlib stores the Adler-32 sum with the high byte first.
    const uint8_t trailer[4] = {uint8_t(adler_ >> 24), uint8_t(adler_ >> 16), uint8_t(adler_ >> 8),
                                uint8_t(adler_)};
    failed_ = failed_ || !sink_(trailer);
    return !failed_;
}

bool deflatePayload(std::span<const uint8_t> payload,
                    const std::function<bool(std::span<const uint8_t>)>& sink) {
    PayloadDeflater deflater(sink);
    // If write() fails, finish() is skipped and the destructor joins the workers.
    return deflater.write(payload) && deflater.finish();
}

std::vector<uint8_t> deflatePayload(std::span<const uint8_t> payload) {
    std::vector<uint8_t> out;
    deflatePayload(payload, [&out](std::span<const uint8_t> piece) {
        out.insert(out.end(), piece.begin(), piece.end());
        return true;
    });
    return out;
}

} // namespace osk
