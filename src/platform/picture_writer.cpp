/*
 * Runs one worker thread, started by the first Write, that drains a queue of jobs guarded by Lock.
 * Wake signals new work or stopping, and Idle signals that the queue is empty with no job in
 * progress. Busy marks a job being encoded outside the lock, so Wait can tell a finished writer
 * from one busy with the last job. The destructor sets Stopping and joins, and Run returns only
 * when the queue is empty.
 */
#include "platform/picture_writer.hpp"

#include "platform/files.hpp"

#include <cstdio>

namespace platform {

Picture_Writer::~Picture_Writer() {
    {
        std::lock_guard lock(Lock);
        // Set under the lock, so the worker cannot check its wait predicate and then sleep through
        // this notification.
        Stopping = true;
    }
    Wake.notify_all();
    if (Worker.joinable()) Worker.join();
}

void Picture_Writer::Write(Pixmap picture, std::string path) {
    {
        std::lock_guard lock(Lock);
        Queue.push_back(Job{std::move(picture), std::move(path)});
        // Started inside the lock, so two concurrent first calls cannot each start a thread.
        if (!Worker.joinable()) Worker = std::thread([this] { Run(); });
    }
    Wake.notify_one();
}

void Picture_Writer::Wait() {
    std::unique_lock lock(Lock);
    // The queue alone is not enough: it is already empty while the last popped job is still being
    // written.
    Idle.wait(lock, [this] { return Queue.empty() && !Busy; });
}

std::vector<std::string> Picture_Writer::Failures() const {
    std::lock_guard lock(Lock);
    return Failed;
}

uint64_t Picture_Writer::Written() const {
    std::lock_guard lock(Lock);
    return Done;
}

std::thread::id Picture_Writer::Writer_Thread() const {
    std::lock_guard lock(Lock);
    return Worker.get_id();
}

// Takes pictures until stopped with nothing left to write.
void Picture_Writer::Run() {
    std::unique_lock lock(Lock);
    for (;;) {
        Wake.wait(lock, [this] { return Stopping || !Queue.empty(); });
        // Reached with an empty queue only when Stopping is set, given the wait predicate; queued
        // jobs are all taken before returning.
        if (Queue.empty()) return;
        Job job = std::move(Queue.front());
        Queue.pop_front();
        Busy = true;
        // Encoding and writing run unlocked, so Write, Failures and Written do not block behind a
        // slow file.
        lock.unlock();
        std::vector<uint8_t> png;
        std::string why;
        const bool ok = Png_Encode_Opaque(job.Picture, png, &why) && Files::Write_File(job.Path, png, &why);
        if (!ok) std::fprintf(stderr, "kael3: cannot write the screen capture %s: %s\n", job.Path.c_str(), why.c_str());
        lock.lock();
        Busy = false;
        if (ok)
            ++Done;
        else
            Failed.push_back(job.Path + ": " + why);
        // Idle waiters re-check Busy, which is false here.
        if (Queue.empty()) Idle.notify_all();
    }
}

} // namespace platform
