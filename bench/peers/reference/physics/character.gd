extends KinematicBody

func _physics_process(_delta):
	move_and_slide(Vector3(0.5, -9.8, 0), Vector3.UP)
