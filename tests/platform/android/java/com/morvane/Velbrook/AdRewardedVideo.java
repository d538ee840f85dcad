package com.morvane.Velbrook;

// The advert service reports a video's end from a thread of its own.
public class AdRewardedVideo {
    public static native void didCompleteRewardedVideo();

    public static native void didFailedRewardedVideo();

    // Set when the report ran on a thread other than the one that asked.
    public static boolean reportedOffCaller;
    // The error of a report whose native method was not bound, else null.
    public static String reportError;

    public static void reportFromThread(final boolean completed) throws InterruptedException {
        final Thread caller = Thread.currentThread();
        Thread reporter = new Thread(() -> {
            reportedOffCaller = Thread.currentThread() != caller;
            reportError = null;
            try {
                if (completed) {
                    didCompleteRewardedVideo();
                } else {
                    didFailedRewardedVideo();
                }
            } catch (UnsatisfiedLinkError e) {
                reportError = e.toString();
            }
        }, "advert-reporter");
        reporter.start();
        reporter.join();
    }
}
