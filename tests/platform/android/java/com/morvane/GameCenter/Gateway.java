package com.morvane.GameCenter;

public class Gateway {
    // One line per command: "command|argument1|argument2".
    public static String commands = "";
    public static String answer = "YES";

    public static void reset() {
        commands = "";
        answer = "YES";
    }

    public static String execute(String command, String argument1, String argument2) {
        commands += command + "|" + argument1 + "|" + argument2 + "\n";
        return answer;
    }
}
