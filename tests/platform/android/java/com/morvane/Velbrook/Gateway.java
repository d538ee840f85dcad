package com.morvane.Velbrook;

public class Gateway {
    // One line per call: "name" for views, "category|action|label|value" for events.
    public static String views = "";
    public static String events = "";
    public static String actions = "";
    public static String readyAnswer = "1";
    public static String playAnswer = "1";

    public static void reset() {
        views = "";
        events = "";
        actions = "";
        readyAnswer = "1";
        playAnswer = "1";
    }

    public static void logAppView(String name) {
        views += name + "\n";
    }

    public static void logEvent(String category, String action, String label, String value) {
        events += category + "|" + action + "|" + label + "|" + value + "\n";
    }

    public static String rewardedVideoDoAction(String action) {
        actions += action + "\n";
        if ("is-ready".equals(action)) return readyAnswer;
        if ("play".equals(action)) return playAnswer;
        return "0";
    }
}
