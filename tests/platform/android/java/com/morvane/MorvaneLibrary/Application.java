package com.morvane.MorvaneLibrary;

// Test stand-in: records what the game sends and answers what the test set.
public class Application {
    public static String openedUrl;
    public static String message;
    public static String shareText;
    public static String shareLink;
    public static String shareImage;
    public static int calls;
    public static String bundleId = "app.tessarine.test";
    public static String version = "3.1.4";
    // When set, every method throws, as a broken phone service would.
    public static boolean failing;

    public static void reset() {
        openedUrl = null;
        message = null;
        shareText = null;
        shareLink = null;
        shareImage = null;
        calls = 0;
        bundleId = "app.tessarine.test";
        version = "3.1.4";
        failing = false;
    }

    private static void enter() {
        ++calls;
        if (failing) throw new IllegalStateException("service down");
    }

    public static void openURL(String url) {
        enter();
        openedUrl = url;
    }

    public static void showMessage(String text) {
        enter();
        message = text;
    }

    public static String getApplicationBundleId() {
        enter();
        return bundleId;
    }

    public static String getApplicationVersion() {
        enter();
        return version;
    }

    public static void universalShareLink(String text, String link, String image) {
        enter();
        shareText = text;
        shareLink = link;
        shareImage = image;
    }

    // Not part of the phone's interface: a method of another signature, and
    // an instance method, which the bridge must not reach.
    public static int count(String what) {
        return calls;
    }

    public String instanceText() {
        return "instance";
    }
}
